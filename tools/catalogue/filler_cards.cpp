// The deterministic filler: ordinary class and neutral cards built from each class's vocabulary of
// figures, sets and keywords, and the tokens those cards conjure. The same rules as the named cards:
// class cards of the class's sets, rule texts with the bold and italic markers, copy-limit rarities.
#include "catalogue_types.h"
#include "gen_text_fit.h"

#include <QSet>

namespace {

// The vocabulary of one group of cards. The class id and tribe are written to cards as they stand,
// and the prefix starts their ids. Figures, sets and keywords are picked by modulo or by a random
// index, so none of these lists may be empty.
struct Theme {
    const char* hero_class;
    const char* prefix;
    const char* tribe;
    QStringList figures;
    QStringList sets;
    QStringList keywords;
};

// The order of the groups is part of the result. Cards are dealt by index into this list and the
// token loop leaves out the last entry, so NEUTRO has to stay last. Moving a group, or changing
// the length of one of its lists, can change the names and random picks of many cards.
QList<Theme> themes() {
    return {
        {"CHUPACABRA",
         "chupa",
         "FERA",
         {"Sugador", "Cria Noturna", "Bode Sangrento", "Morcego do Agreste", "Caçador de Cabras",
          "Vulto da Caatinga", "Presa Seca", "Uivador", "Rastejador", "Olho Vermelho"},
         {"FERAS_BRASILEIRAS", "DEMONIOS", "BASE"},
         {"DRENAR", "EMBOSCADA", "SOMBRA"}},
        {"MESTRE_TATICO",
         "tatico",
         "SOLDADO",
         {"Atirador", "Sargento", "Batedora", "Sapador", "Granadeiro", "Estrategista", "Franco-atiradora",
          "Recruta", "Artilheiro", "Mensageiro"},
         {"IMPERIO_DO_OURO", "BASE"},
         {"GUARDIAO", "EMBOSCADA", "CORPO_FECHADO"}},
        {"GUERREIRO_IMORTAL",
         "imortal",
         "DRAGAO",
         {"Draconato", "Espadachim Eterno", "Escamado", "Gladiadora", "Ferreiro de Runas", "Berserker",
          "Vigia da Chama", "Lanceira", "Sentinela Rúnica", "Cavaleiro Dracônico"},
         {"ELEMENTAIS_NORDICOS", "BASE"},
         {"CORPO_FECHADO", "ATAQUE_DUPLO", "GUARDIAO"}},
        {"CAPITAO_CANGACO",
         "cangaco",
         "CANGACEIRO",
         {"Cabra da Peste", "Volante", "Coiteiro", "Rastejador do Bando", "Cangaceira", "Vaqueiro",
          "Sanfoneiro", "Bacamarteiro", "Cabra Macho", "Beato"},
         {"IMPERIO_DO_OURO", "BASE"},
         {"EMBOSCADA", "ABORDAGEM", "GUARDIAO"}},
        {"PAJE_ARAQUEM",
         "paje",
         "FERA",
         {"Onça Pintada", "Gavião Real", "Jiboia", "Caçador Tupi", "Arqueira", "Lobo-Guará", "Ariranha",
          "Tamanduá", "Rastreador", "Sucuri"},
         {"FERAS_BRASILEIRAS", "DESPERTAR_FLORESTA", "BASE"},
         {"EMBOSCADA", "PECONHA", "SOMBRA"}},
        {"MESTRE_GINGA",
         "ginga",
         "CAPOEIRISTA",
         {"Capoeirista", "Berimbauzeiro", "Mestre de Roda", "Aluna da Angola", "Atabaqueiro", "Malandro",
          "Gingador", "Contramestra", "Pandeirista", "Rasteira"},
         {"ZIRODIRE_CONDENADOS", "BASE"},
         {"SOMBRA", "ATAQUE_DUPLO", "EMBOSCADA"}},
        {"ARITMANTE",
         "aritmante",
         "DEMONIO",
         {"Calculista", "Diabrete", "Contador de Almas", "Geômetra", "Súcubo", "Numerólogo",
          "Escriba Infernal", "Abacista", "Cifrador", "Teorema"},
         {"ARCANO_MAGO", "DEMONIOS", "BASE"},
         {"DRENAR", "SOMBRA", "GUARDIAO"}},
        {"INVASOR_MARCIANO",
         "invasor",
         "MARCIANO",
         {"Tripé", "Sonda", "Marciano", "Cilindro", "Drone de Calor", "Colhedor", "Batedor Vermelho",
          "Engenheiro", "Abdutor", "Vigia Orbital"},
         {"RUINA_DOS_MUNDOS", "BASE"},
         {"CORPO_FECHADO", "IMUNE_MAGIA", "GUARDIAO"}},
        {"O_BISPO",
         "bispo",
         "CLERIGO",
         {"Sacristão", "Diácono", "Noviça", "Peregrino", "Coroinha", "Cantora do Coro", "Capelão",
          "Missionária", "Beata", "Ermitão"},
         {"ENC_VILA_RICA", "BASE"},
         {"GUARDIAO", "CORPO_FECHADO", "IMUNE_MAGIA"}},
        {"SOBERANO_DOS_ESPOROS",
         "esporos",
         "FUNGO",
         {"Casulo", "Esporo", "Hospedeiro", "Larva", "Broto Micélico", "Cogumelo", "Parasita",
          "Orelha-de-Pau", "Rizomorfo", "Bolor"},
         {"DESPERTAR_CASULOS", "INVERNO_ENCANTADOS", "BASE"},
         {"PECONHA", "SOMBRA", "GUARDIAO"}},
        {"O_ALQUIMISTA",
         "alquimista",
         "ALQUIMISTA",
         {"Aprendiz", "Destilador", "Homúnculo", "Boticária", "Transmutador", "Golem de Vidro", "Salamandra",
          "Herbolária", "Fundidor", "Assistente"},
         {"ARCANO_MAGO", "IMPERIO_DO_OURO", "BASE"},
         {"CATALISAR", "CORROER", "CORPO_FECHADO"}},
        {"ANHANGA",
         "anhanga",
         "ESPIRITO",
         {"Veado Branco", "Curupira", "Caipora", "Mãe-do-Mato", "Espírito da Mata", "Jabuti", "Saci",
          "Boitatá", "Guardiã do Rio", "Uirapuru"},
         {"DESPERTAR_FLORESTA", "PODERES_NATUREZA", "BASE"},
         {"GUARDIAO", "CORPO_FECHADO", "DRENAR"}},
        {"CIPRIANO",
         "cipriano",
         "BRUXO",
         {"Bruxa", "Cartomante", "Invocador", "Familiar", "Sombra do Livro", "Feiticeiro", "Ocultista",
          "Benzedeira", "Diabo Coxo", "Corvo"},
         {"ARCANO_MAGO", "DEMONIOS", "BASE"},
         {"SOMBRA", "DRENAR", "IMUNE_MAGIA"}},
        {"CALISTO",
         "calisto",
         "CELESTE",
         {"Caçadora", "Ursa", "Astróloga", "Ninfa", "Arqueira Lunar", "Constelação", "Cometa",
          "Guardiã de Ártemis", "Loba Celeste", "Satélite"},
         {"ERA_PRIMORDIAIS", "PODERES_NATUREZA", "BASE"},
         {"EMBOSCADA", "ATAQUE_DUPLO", "SOMBRA"}},
        {"TIBIRICA",
         "tibirica",
         "TUPI",
         {"Guerreiro Tupi", "Curandeira", "Cacique", "Batedor", "Remador", "Tecelã", "Flecheiro", "Ancião",
          "Caçadora Guaianá", "Pescador"},
         {"PODERES_NATUREZA", "FERAS_BRASILEIRAS", "BASE"},
         {"GUARDIAO", "EMBOSCADA", "CORPO_FECHADO"}},
        {"NECROMANTE",
         "necro",
         "MORTO_VIVO",
         {"Esqueleto", "Carniçal", "Lich", "Coveiro", "Zumbi", "Aparição", "Abominação", "Ossuário",
          "Banshee", "Acólito Morto"},
         {"NECROMANTE", "BASE"},
         {"DRENAR", "GUARDIAO", "PECONHA"}},
        {"NEUTRO",
         "neutro",
         "VARANDEL",
         {"Viajante", "Mascate", "Vaqueira", "Seresteiro", "Rendeira", "Lavrador", "Jangadeiro", "Boiadeiro",
          "Repentista", "Carpideira", "Tropeiro", "Garimpeira"},
         {"BASE", "ELEMENTAIS_NORDICOS", "INVERNO_ENCANTADOS", "ENC_VILA_RICA", "FERAS_BRASILEIRAS"},
         {"GUARDIAO", "EMBOSCADA", "PECONHA", "DRENAR", "SOMBRA", "CORPO_FECHADO"}},
    };
}

// The number of entries matters as well as the words. When a figure comes round again, next_name
// has moved on by the number of figures plus one: 11 places for ten figures, 13 for twelve.
// Neither shares a divisor with 20, so a figure meets every epithet once before a pair repeats.
const QStringList& epithets() {
    static const QStringList list{
        "da Serra",   "do Rio",          "da Lua",     "do Sol Poente", "da Tempestade",
        "do Agreste", "da Encruzilhada", "das Cinzas", "do Luar",       "da Aurora",
        "do Abismo",  "da Fogueira",     "das Brumas", "do Pantanal",   "da Chapada",
        "dos Ventos", "da Garoa",        "do Mangue",  "das Veredas",   "do Cerrado",
    };
    return list;
}

QString keyword_text(const QString& keyword) {
    static const QHash<QString, QString> names{
        {"GUARDIAO", "Guardião"},
        {"EMBOSCADA", "Emboscada"},
        {"SOMBRA", "Sombra"},
        {"DRENAR", "Drenar"},
        {"PECONHA", "Peçonha"},
        {"CORPO_FECHADO", "Corpo Fechado"},
        {"ATAQUE_DUPLO", "Ataque Duplo"},
        {"IMUNE_MAGIA", "Imune a Magias"},
        {"CATALISAR", "Catalisar"},
        {"CORROER", "Corroer"},
        {"ABORDAGEM", "Abordagem"},
    };
    // A keyword without an entry is shown as its raw id, so a new keyword in a theme needs a row
    // here as well.
    return names.value(keyword, keyword);
}

// Maps a roll from 0 to 99 to a rarity by upper bounds: 52 values give COMUM, 28 RARA, 13 EPICA
// and the last 7 LENDARIA. A roll of 79 is still RARA, and 80 is EPICA.
const char* rarity_for(int roll) {
    if (roll < 52) {
        return "COMUM";
    }
    if (roll < 80) {
        return "RARA";
    }
    if (roll < 93) {
        return "EPICA";
    }
    return "LENDARIA";
}

// Rule texts of minions and spells; %1 is a number derived from the cost.
struct Effect {
    // Trigger and type go into the card's effect record, while text is the pattern shown to the
    // player. Both get the same number, so a row's wording and its type have to be changed
    // together.
    const char* trigger;
    const char* type;
    const char* text;
};
// Each row has the same chance, so repeating a row makes its outcome more frequent. A row with an
// empty trigger stands for a minion without an effect.
const Effect MINION_EFFECTS[] = {
    {"ON_PLAY", "DAMAGE", "<b>Aparição:</b> cause %1 de dano a um inimigo."},
    {"ON_PLAY", "DRAW", "<b>Aparição:</b> compre %1 %2."},
    {"ON_PLAY", "BUFF", "<b>Aparição:</b> conceda +%1/+%1 a um lacaio aliado."},
    {"ON_DEATH", "SUMMON", "<b>Eco:</b> invoque um lacaio %1/%1."},
    {"ON_DEATH", "DAMAGE", "<b>Eco:</b> cause %1 de dano a todos os inimigos."},
    {"ON_TURN", "HEAL", "<b>Fim do Turno:</b> restaure %1 de Vida ao seu Herói."},
    {"ON_TURN", "BUFF", "<b>Início do Turno:</b> ganha +%1 de Ataque."},
    {"", "", ""},
    {"", "", ""},
};
const Effect SPELL_EFFECTS[] = {
    {"ON_PLAY", "DAMAGE", "Cause %1 de dano."},
    {"ON_PLAY", "DAMAGE_ALL", "Cause %1 de dano a todos os lacaios inimigos."},
    {"ON_PLAY", "DRAW", "Compre %1 %2."},
    {"ON_PLAY", "HEAL", "Restaure %1 de Vida. <i>Sobra cura? Vira Armadura.</i>"},
    {"ON_PLAY", "BUFF", "Conceda +%1/+%1 aos seus lacaios."},
    {"ON_PLAY", "SILENCE", "<b>Silencie</b> um lacaio e cause %1 de dano a ele."},
    {"ON_PLAY", "SUMMON", "Invoque dois lacaios %1/%1."},
};

// Fills a rule text: %1 is the amount, %2 the word "carta" agreeing with it.
QString rule_text(const char* pattern, int amount) {
    // QString::arg replaces every occurrence of the lowest marker, so one call fills both halves
    // of "+%1/+%1". The word must come second, when %2 has become the lowest marker left.
    QString text = QString::fromUtf8(pattern).arg(amount);
    // Patterns without %2 skip the second call, because Qt warns when arg finds no marker to
    // replace. With the DRAW pattern, 1 gives "compre 1 carta" and 3 gives "compre 3 cartas".
    return text.contains(u"%2") ? text.arg(amount == 1 ? QStringLiteral("carta") : QStringLiteral("cartas"))
                                : text;
}

} // namespace

// Builds the collectible cards first and the tokens after them, in one list. Ids in taken_ids are
// kept free by next_name, which the collectible cards use; tokens build their ids under their own
// "token_" start.
QList<GenCard> gen_filler_cards(int collectible, int tokens, const QStringList& taken_ids) {
    QSet<QString> taken(taken_ids.cbegin(), taken_ids.cend());
    const QList<Theme> all = themes();
    const int groups = all.size();
    // One generator with a fixed seed serves all the cards, so the order and number of draws are
    // part of the output. An added, removed or moved draw shifts the values of every later card.
    GenRandom random(2508);
    QList<GenCard> cards;
    // One running name number per group, kept between cards, so each group walks through its own
    // figure and epithet pairs without starting again.
    QList<int> made(groups, 0);

    // The id keeps the whole name; the card shows it, or else (when it is too long or shown already)
    // the figure with another epithet, the figure alone, or the figure's first word with an epithet.
    const auto next_name = [&](const Theme& theme, int& counter, GenCard& card) {
        const QStringList& tails = epithets();
        for (;;) {
            // The number is used up even when the id turns out to be taken. That makes the retry
            // move on to the next pair and lets the loop end.
            const int n = counter++;
            const QString figure = theme.figures[n % theme.figures.size()];
            // Adding the round number n / figures to n shifts the epithets each round. With ten
            // figures, n = 0 gives "Sugador da Serra" and n = 10 gives tail (1 + 10) % 20 = 11,
            // "Sugador da Fogueira". With n alone, that figure would alternate between two
            // epithets.
            const int first_tail = (n / theme.figures.size() + n) % tails.size();
            // A lap ends once every figure has met every epithet, after 10 * 20 = 200 names. Name
            // 200 starts again at "Sugador da Serra", and the suffix " 2" keeps its id distinct.
            const int lap = n / (theme.figures.size() * tails.size());
            const QString suffix = lap > 0 ? QStringLiteral(" %1").arg(lap + 1) : QString();
            const QString name = figure + u' ' + tails[first_tail] + suffix;
            card.id = QString::fromLatin1(theme.prefix) + u'_' + gen_slug(name);
            if (taken.contains(card.id)) {
                continue;
            }
            taken.insert(card.id);
            card.name = name;
            const QString first_word = figure.section(u' ', 0, 0);
            // Starts at 1 because the epithet at first_tail is already in the full name. Going
            // round from there, rather than from the head of the list, gives cards of the same
            // figure different first alternatives.
            for (int k = 1; k < tails.size(); ++k) {
                card.name_options.append(figure + u' ' + tails[(first_tail + k) % tails.size()] + suffix);
            }
            card.name_options.append(figure + suffix);
            // The first_word test holds the loop back for one-word figures, whose first word with
            // an epithet would only repeat the options above. "Cria Noturna" does go through it
            // and adds "Cria da Serra" and the like. Here k starts at 0, since even the card's own
            // epithet makes a new, shorter name.
            for (int k = 0; k < tails.size() && first_word != figure; ++k) {
                card.name_options.append(first_word + u' ' + tails[(first_tail + k) % tails.size()] + suffix);
            }
            return;
        }
    };

    // Collectible cards, dealt to the groups in turn so every class gets its share.
    for (int i = 0; i < collectible; ++i) {
        // With 17 groups and 20 cards, the first three groups get two cards and the others one.
        const int g = i % groups;
        const Theme& theme = all[g];
        GenCard c;
        next_name(theme, made[g], c);
        c.hero_class = theme.hero_class;
        c.archetype = theme.sets[random.below(theme.sets.size())];
        c.rarity = rarity_for(random.below(100));
        // The costs are weighted by repetition: of the 20 entries, 2, 3 and 4 appear three times
        // each, while 0 and each cost from 7 up appear once.
        static const int curve[] = {0, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 6, 6, 7, 8, 9, 10};
        c.cost = curve[random.below(int(std::size(curve)))];
        // Half the cost rounded up, and at least 1 so that a free card's text never says 0. Cost 0
        // gives 1, cost 5 gives 3 and cost 10 gives 5.
        const int amount = qMax(1, (c.cost + 1) / 2);
        // The kind is drawn for every card, even one of cost 0, which becomes a minion whatever
        // the roll. A roll of 3 makes a weapon just for the three classes named below; for the
        // others it falls through to a minion.
        const int kind = random.below(10);
        if (kind < 3 && c.cost > 0) {
            c.card_type = "SPELL";
            c.tribe = "";
            const Effect& e = SPELL_EFFECTS[random.below(int(std::size(SPELL_EFFECTS)))];
            // Spells scale more steeply than minion effects. The product is taken before the
            // integer division: cost 1 gives 1, cost 5 gives 1 + 10 / 3 = 4 and cost 10 gives 7.
            const int power = 1 + c.cost * 2 / 3;
            c.description = rule_text(e.text, power);
            c.effects = QJsonArray{gen_effect(e.trigger, e.type, power)};
        } else if (kind == 3 &&
                   (c.hero_class == u"MESTRE_TATICO" || c.hero_class == u"GUERREIRO_IMORTAL" ||
                    c.hero_class == u"CAPITAO_CANGACO") &&
                   c.cost > 0) {
            c.card_type = "WEAPON";
            c.tribe = "";
            c.attack = qMax(1, c.cost - 1);
            // Health runs from 2 to 4 and follows the remainder, not the size of the cost: a
            // weapon of cost 3 is 2/2, one of cost 5 is 4/4 and one of cost 6 is 5/2.
            c.health = 2 + c.cost % 3;
            c.description = QString::fromUtf8("Arma. Após atacar, ganha +%1 de Ataque.").arg(1);
            c.effects = QJsonArray{gen_effect("ON_ATTACK", "BUFF", 1)};
        } else {
            c.tribe = theme.tribe;
            // Stats stay close to the cost, and the lower bound of 1 matters for cheap minions,
            // where the random offset could give zero or less. The card type is not set in this
            // branch and stays as GenCard starts it.
            c.attack = qMax(1, c.cost + random.range(-1, 1));
            c.health = qMax(1, c.cost + random.range(-1, 2));
            QStringList texts;
            if (random.below(3) == 0) {
                const QString keyword = theme.keywords[random.below(theme.keywords.size())];
                c.keywords.append(keyword);
                texts.append(QStringLiteral("<b>%1</b>.").arg(keyword_text(keyword)));
                // The extra point comes after the lower bound has been applied, so a Guardião has
                // at least 2 Health.
                if (keyword == u"GUARDIAO") {
                    c.health += 1;
                }
            }
            const Effect& e = MINION_EFFECTS[random.below(int(std::size(MINION_EFFECTS)))];
            // Tests the first character, so a row with an empty trigger adds neither text nor
            // effect. If no keyword was drawn either, the description stays empty.
            if (*e.trigger) {
                texts.append(rule_text(e.text, amount));
                c.effects.append(gen_effect(e.trigger, e.type, amount));
            }
            c.description = texts.join(u' ');
        }
        cards.append(c);
    }

    // Tokens: the small creatures the class cards conjure.
    QSet<QString> shown_names;
    static const char* token_shapes[] = {"Filhote", "Eco", "Sombra", "Centelha", "Broto"};
    for (int i = 0; i < tokens; ++i) {
        // Deals over every group but the last, the neutral one. With 17 groups, i % 16 picks the
        // class and i / 16 counts the tokens that class already has.
        const int g = i % (groups - 1);
        const Theme& theme = all[g];
        const int n = i / (groups - 1);
        const QString figure = theme.figures[n % theme.figures.size()];
        // The shape changes after each full round of figures. Token 12 of a ten-figure class takes
        // figure 2 and shape 1, so for CHUPACABRA it is "Eco de Bode Sangrento". After 10 * 5 = 50
        // tokens the lap number is added.
        const QString shape =
            QString::fromUtf8(token_shapes[(n / theme.figures.size()) % std::size(token_shapes)]);
        const int lap = n / (theme.figures.size() * int(std::size(token_shapes)));
        QString name = shape + QStringLiteral(" de ") + figure;
        if (lap > 0) {
            name += QStringLiteral(" %1").arg(lap + 1);
        }
        GenCard c;
        // The id is fixed before the name may be changed below, so it follows the numbering and
        // not what fits on the card face.
        c.id = QStringLiteral("token_") + theme.prefix + u'_' + gen_slug(name);
        // A name too long for the face takes the first other shape that fits and is not shown yet.
        for (std::size_t k = 0; k < std::size(token_shapes) && !GenTextFit::name_fits(name); ++k) {
            // Replacing name ends the loop, because its condition measures the new name. If no
            // shape gives a fitting name that is still free, the long name stays.
            const QString candidate = QString::fromUtf8(token_shapes[k]) + QStringLiteral(" de ") + figure +
                                      (lap > 0 ? QStringLiteral(" %1").arg(lap + 1) : QString());
            if (GenTextFit::name_fits(candidate) && !shown_names.contains(candidate)) {
                name = candidate;
            }
        }
        shown_names.insert(name);
        c.name = name;
        c.card_type = "TOKEN";
        c.hero_class = theme.hero_class;
        c.tribe = theme.tribe;
        c.collectible = false;
        // Cost runs from 1 to 5 in turn and both stats equal it: a class's token 7 costs 3 and is
        // 3/3.
        c.cost = 1 + n % 5;
        c.attack = c.cost;
        c.health = c.cost;
        c.archetype = theme.sets.first();
        c.description = QString::fromUtf8("<i>Ficha conjurada.</i>");
        cards.append(c);
    }
    return cards;
}
