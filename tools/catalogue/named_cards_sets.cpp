// Named cards of the sets: the Seven Seas pirates, Vila Rica and the class cards other parts name,
// the Lords of Time of every class, and the devotion cards of every class and patron.
#include "catalogue_types.h"

namespace {
// Class key of the cards here that are not tied to one hero class, which includes all tokens of
// the pirate set and the three Vila Rica minions.
const QString N = QStringLiteral("NEUTRO");
const QString CANGACO = QStringLiteral("CAPITAO_CANGACO");
// Archetype of every card that gen_pirate_cards returns, spells and tokens included, so the set
// can be picked out by one value although class and tribe vary.
const char* PIRATES = "PIRATAS_SETE_MARES";
} // namespace

// Fills one list in three steps: eleven hand-written cards, generated crew until the list holds
// 62, then ten tokens, 72 in all. The order matters because the crew loop counts what is already
// in the list. A new hand-written card, or a token moved ahead of the loop, takes the place of a
// generated card.
QList<GenCard> gen_pirate_cards() {
    QList<GenCard> cards;
    // Takes the card by value and overwrites tribe, archetype and keywords, so keywords set on the
    // card beforehand are lost. Other special fields have to be set before the call.
    const auto pirate = [&](GenCard c, const char* tribe, QStringList keywords) {
        c.tribe = tribe;
        c.archetype = PIRATES;
        c.keywords = keywords;
        cards.append(c);
    };
    GenCard ship =
        gen_minion("capitao_o_navio_pirata", "O Navio Pirata", CANGACO, 6, 4, 8, "LENDARIA",
                   "<b>Sem Orixá</b>. <b>Guardião</b>. No fim do turno, seus Piratas causam 1 de dano.");
    // Has to come before pirate(), which stores a copy; a later change to ship would not reach the
    // list. The flag and the SEM_ORIXA keyword state the same rule and need to be kept in step.
    ship.forbids_orixa = true;
    pirate(ship, "NAVIO", {"GUARDIAO", "SEM_ORIXA"});
    pirate(gen_minion("capitao_imediato_caolho", "Imediato Caolho", CANGACO, 2, 2, 3, "COMUM",
                      "<b>Abordagem:</b> ganha +1/+1."),
           "PIRATA", {"ABORDAGEM"});
    // The keyword list is empty because Aparição gets no keyword in this set, while the cards with
    // Abordagem, Emboscada or Guardião do list theirs.
    pirate(gen_minion("capitao_grumete_do_conves", "Grumete do Convés", CANGACO, 1, 1, 2, "COMUM",
                      "<b>Aparição:</b> se você controla um Navio, compre 1 carta."),
           "PIRATA", {});
    pirate(gen_minion("capitao_artilheira_de_proa", "Artilheira de Proa", CANGACO, 3, 3, 2, "RARA",
                      "<b>Abordagem:</b> cause 2 de dano a um inimigo."),
           "PIRATA", {"ABORDAGEM"});
    pirate(gen_minion("capitao_corsaria_do_sertao", "Corsária do Sertão", CANGACO, 4, 4, 4, "EPICA",
                      "<b>Emboscada</b>. <b>Abordagem:</b> saqueie um Ouro."),
           "PIRATA", {"EMBOSCADA", "ABORDAGEM"});
    pirate(gen_minion("capitao_galeao_fantasma", "Galeão Fantasma", CANGACO, 7, 5, 9, "EPICA",
                      "<b>Sombra</b>. <b>Eco:</b> invoque um Bote Salva-vidas."),
           "NAVIO", {"SOMBRA"});
    // Tribe and archetype are independent: the parrot is a FERA but still belongs to the pirate
    // set, so selecting by one gives a different result from selecting by the other.
    pirate(gen_minion("neutro_papagaio_falador", "Papagaio Falador", N, 1, 1, 1, "COMUM",
                      "<b>Aparição:</b> um Pirata aliado ganha +1 de Ataque."),
           "FERA", {});
    // The id says amaldicoado while the shown name says Maldito. Hand-written ids are literals and
    // survive a change of name; the crew cards below derive theirs from the name.
    pirate(gen_minion("neutro_bucaneiro_amaldicoado", "Bucaneiro Maldito", N, 3, 3, 3, "RARA",
                      "<b>Eco:</b> volta com 1 de Vida."),
           "PIRATA", {"REVIVE_WITH_1_HP", "AMALDICOADO"});
    pirate(gen_minion("neutro_saqueador_de_ouro", "Saqueador de Ouro Maldito", N, 5, 5, 4, "EPICA",
                      "<b>Abordagem:</b> ganha Ouro Amaldiçoado."),
           "PIRATA", {"ABORDAGEM", "OURO_AMALDICOADO"});
    GenCard volley = gen_spell("capitao_salva_de_canhoes", "Salva de Canhões", CANGACO, 3, "RARA",
                               "Cause 1 de dano a um inimigo aleatório para cada Pirata que você controla.");
    // Spells have no tribe, yet still go through pirate() to receive the archetype.
    pirate(volley, "", {});
    GenCard recruit = gen_spell("capitao_alistamento_forcado", "Alistamento Forçado", CANGACO, 1, "COMUM",
                                "Um lacaio aliado vira Pirata (<i>Marujo Alistado</i>) e ganha +1/+1.");
    pirate(recruit, "", {});

    // The rest of the set: crew members of the two fleets, each a pirate of the Captain or a neutral one.
    static const char* crews[] = {"Marujo",      "Contramestre",   "Timoneiro",  "Vigia",       "Cozinheiro",
                                  "Carpinteiro", "Arpoador",       "Navegadora", "Bombardeiro", "Sereia",
                                  "Corsário",    "Mestre-d'Armas", "Espadachim", "Pistoleira",  "Batedor",
                                  "Mergulhador", "Cartógrafa"};
    static const char* seas[] = {"do Rio São Francisco", "da Baía de Todos os Santos", "do Mar Tenebroso",
                                 "da Costa do Ouro"};
    // One generator serves the whole loop and each card draws from it twice, so an extra draw
    // would alter the stats of the cards that follow.
    GenRandom random(7);
    // Position of the next crew card, 0 to 50. Class, cost, rarity and ability all derive from it,
    // so inserting a crew name shifts them for the cards behind it, and the id prefix changes
    // along with the class.
    int made = 0;
    for (const char* sea : seas) {
        for (const char* crew : crews) {
            // After eleven hand-written cards there is room for 51, which is three seas of
            // seventeen crews. The break leaves just the inner loop; the outer loop goes on to the
            // next sea and stops again at this check.
            if (cards.size() >= 62) {
                break;
            }
            const QString name = QString::fromUtf8(crew) + u' ' + QString::fromUtf8(sea);
            // Two cards in three go to the Captain: made 0 and 1 are his, made 2 is neutral. Over
            // 51 cards that gives 34 and 17.
            const bool captain = made % 3 != 2;
            // Steps of 5 modulo 7 visit every cost from 1 to 7 once in seven cards, in mixed
            // order: 1, 6, 4, 2, 7, 5, 3, then 1 again.
            const int cost = 1 + (made * 5) % 7;
            // Built field by field instead of with gen_minion, so whatever is not assigned here,
            // such as card_type and collectible, keeps the default of GenCard.
            GenCard c;
            c.name = name;
            c.hero_class = captain ? CANGACO : N;
            // The prefix follows the class chosen above, as in the hand-written ids. Each pair of
            // crew and sea occurs once, which keeps the names distinct.
            c.id = (captain ? "capitao_" : "neutro_") + gen_slug(name);
            c.cost = cost;
            // The lower bound matters at cost 1, where a roll of -1 would give 0 Attack. Health
            // has the same floor.
            c.attack = qMax(1, cost + random.range(-1, 1));
            c.health = qMax(1, cost + random.range(-1, 2));
            // The test for 11 comes first, so made 0 and 44 are EPICA although they also divide by
            // 4. The 51 cards come out as 5 EPICA, 11 RARA and 35 COMUM.
            c.rarity = made % 11 == 0 ? "EPICA" : (made % 4 == 0 ? "RARA" : "COMUM");
            // Uses the same remainder as the RARA test, so the Abordagem cards of kind 0 are RARA
            // or EPICA, and COMUM cards come from the other three kinds.
            const int kind = made % 4;
            if (kind == 0) {
                // Integer division makes the bonus grow in steps: +1 at cost 1 or 2, +2 at cost 3
                // to 5, +3 at cost 6 or 7.
                c.description = QString::fromUtf8("<b>Abordagem:</b> ganha +%1 de Ataque.").arg(1 + cost / 3);
                c.keywords = {"ABORDAGEM"};
            } else if (kind == 1) {
                c.description =
                    QString::fromUtf8("<b>Aparição:</b> se seu Herói atacou neste turno, compre 1 carta.");
                c.effects = QJsonArray{gen_effect("ON_PLAY", "DRAW", 1)};
            } else if (kind == 2) {
                c.description = QString::fromUtf8("<b>Emboscada</b>.");
                c.keywords = {"EMBOSCADA"};
            } else {
                c.description = QString::fromUtf8("<b>Eco:</b> saqueie um Ouro.");
                // Triggered abilities are stored as effects, here and in kind 1, while kinds 0 and
                // 2 are marked by a keyword; a card gets one or the other.
                c.effects = QJsonArray{gen_effect("ON_DEATH", "LOOT_GOLD", 1)};
            }
            c.tribe = "PIRATA";
            c.archetype = PIRATES;
            cards.append(c);
            ++made;
        }
    }

    // The ten tokens of the set.
    const auto token = [&](const char* id, const char* name, const char* type, int cost, int atk, int hp,
                           const char* text, QStringList keywords = {}) {
        // Tokens start as neutral COMUM minions whatever their type; the lines below then replace
        // the card type and take them out of the collectible cards.
        GenCard c = gen_minion(id, name, N, cost, atk, hp, "COMUM", text);
        c.card_type = type;
        c.collectible = false;
        // The comparison is exact, so TOKEN_SPELL does not match and gets no tribe. Any stat is
        // enough for a TOKEN: the powder barrel with 0 Attack and 2 Health counts as a PIRATA.
        c.tribe = QString::fromUtf8(type) == u"TOKEN" && atk + hp > 0 ? "PIRATA" : "";
        c.archetype = PIRATES;
        c.keywords = keywords;
        c.counts_as_spell = QString::fromUtf8(type) == u"TOKEN_SPELL";
        cards.append(c);
    };
    token("token_ouro_saqueado", "Ouro Saqueado", "TOKEN_SPELL", 0, 0, 0,
          "Ganhe 1 de Mana neste turno. Revela-se num Ouro especial ao ser comprado.", {"OURO_AMALDICOADO"});
    token("token_ouro_esmeralda", "Ouro de Esmeralda", "TOKEN_SPELL", 0, 0, 0,
          "Ganhe 1 de Mana e invoque um Golem de Esmeralda.");
    token("token_ouro_polvora", "Ouro da Pólvora", "TOKEN_SPELL", 0, 0, 0,
          "Ganhe 1 de Mana e cause 2 de dano a um inimigo aleatório.");
    token("token_ouro_misterios", "Ouro dos Mistérios", "TOKEN_SPELL", 0, 0, 0,
          "Ganhe 1 de Mana e descubra uma Magia.");
    token("token_bote_salva_vidas", "Bote Salva-vidas", "TOKEN", 1, 1, 3, "<b>Guardião</b>.", {"GUARDIAO"});
    token("token_marujo_alistado", "Marujo Alistado", "TOKEN", 1, 1, 1, "Pirata recrutado às pressas.",
          {"PIRATA_TEMP"});
    token("token_barril_de_polvora", "Barril de Pólvora", "TOKEN", 0, 0, 2,
          "<b>Eco:</b> cause 2 de dano a todos.");
    token("token_bala_de_canhao", "Bala de Canhão", "TOKEN_SPELL", 0, 0, 0, "Cause 2 de dano.");
    token("token_mapa_do_tesouro", "Mapa do Tesouro", "TOKEN_SPELL", 1, 0, 0, "Compre 2 Piratas.");
    token("token_papagaio_de_bordo", "Papagaio de Bordo", "TOKEN", 1, 1, 1, "<b>Emboscada</b>.",
          {"EMBOSCADA"});
    return cards;
}

QList<GenCard> gen_named_class_cards() {
    QList<GenCard> cards;
    GenCard rosa = gen_minion("cangaco_rosa_de_ouro", "Rosa de Ouro", CANGACO, 5, 4, 5, "LENDARIA",
                              "<b>Aparição:</b> seus Ouros da mão viram Ouro de Esmeralda. <b>Sem Navio "
                              "Pirata</b>.");
    rosa.tribe = "CANGACEIRO";
    rosa.archetype = "IMPERIO_DO_OURO";
    cards.append(rosa);

    // Fixes what the Vila Rica minions share: neutral class, tribe and archetype. No effects are
    // set, so each ability is marked by a keyword of its own beside the text.
    const auto vila = [&](const char* id, const char* name, int cost, int atk, int hp, const char* rarity,
                          const char* text, QStringList keywords) {
        GenCard c = gen_minion(id, name, N, cost, atk, hp, rarity, text);
        c.tribe = "VILA";
        c.archetype = "ENC_VILA_RICA";
        c.keywords = keywords;
        cards.append(c);
    };
    vila("vr_prefeito_ze_bambu", "Prefeito Zé Bambu", 4, 3, 5, "EPICA",
         "Em campo, suas Forjas na mão dão +1/+1 a mais.", {"PREFEITO_ZE_BAMBU_AURA"});
    vila("vr_lobo_caca_forjado", "Lobo de Caça Forjado", 3, 3, 2, "RARA",
         "<b>Forja:</b> recebe o dobro do bônus.", {"FORJA_DOBRA_BONUS"});
    vila("vr_golem_carvao_vivo", "Golem de Carvão Vivo", 5, 4, 6, "RARA",
         "<b>Forja:</b> ganha +1 de Ataque a mais.", {"FORJA_CARVAO_EXTRA_ATK"});

    GenCard acolyte = gen_minion("bispo_acolito_da_luz", "Acólito da Luz", "O_BISPO", 2, 2, 3, "COMUM",
                                 "<b>Aparição:</b> restaure 2 de Vida a um aliado.");
    acolyte.tribe = "CLERIGO";
    cards.append(acolyte);

    GenCard colossus = gen_minion("neutro_colosso_de_pedra_sabao", "Colosso de Sabão", N, 8, 8, 8, "EPICA",
                                  "<b>Guardião</b>. Sofre 1 de dano a menos de cada fonte.");
    colossus.tribe = "ELEMENTAL";
    colossus.keywords = {"GUARDIAO"};
    cards.append(colossus);

    // Hero cards: a hero of the class that replaces the player's own when played.
    const auto hero_card = [&](const char* id, const char* name, const QString& cls, int cost, int health,
                               const char* text) {
        // A hero card borrows the minion builder: Attack is 0 and the health argument becomes the
        // card's Health, 30 for all three. The card type is then replaced, so filters on MINION
        // pass it by.
        GenCard c = gen_minion(id, name, cls, cost, 0, health, "LENDARIA", text);
        c.card_type = "HERO";
        c.tribe = "";
        // The effect is given without an amount, unlike DRAW or TIME_SEAL, since replacing the
        // hero has no quantity.
        c.effects = QJsonArray{gen_effect("ON_PLAY", "REPLACE_HERO")};
        cards.append(c);
    };
    hero_card("chupa_heroi_chupacabra_corrompido", "Chupacabra Caído", "CHUPACABRA", 8, 30,
              "<b>Aparição:</b> drene 2 de Vida de cada inimigo. Seu Poder Heroico passa a drenar 2.");
    hero_card("necro_heroi_rei_da_necropole", "Rei da Necrópole", "NECROMANTE", 9, 30,
              "<b>Aparição:</b> reanime seus três últimos lacaios destruídos.");
    hero_card("neutro_heroi_viajante_das_eras", "Viajante das Eras", N, 10, 30,
              "<b>Aparição:</b> volte sua Mana e sua mão ao início do turno anterior.");

    GenCard weed = gen_spell("invasor_semear_erva_vermelha", "Semear a Erva", "INVASOR_MARCIANO", 2, "COMUM",
                             "Invoque duas Ervas Vermelhas.");
    weed.archetype = "RUINA_DOS_MUNDOS";
    cards.append(weed);

    GenCard golem = gen_spell("neutro_chamado_da_esmeralda", "Chamado do Golem", N, 2, "RARA",
                              "Invoque um Golem de Esmeralda.");
    cards.append(golem);
    return cards;
}

QList<GenCard> gen_tempo_cards() {
    // Six Lords of Time per class: the same six roles in the colours of each class.
    struct Role {
        const char* name;
        int cost, attack, health;
        const char* rarity;
        const char* text;
        // An empty string means no keyword; a null pointer is not allowed, because the loop reads
        // the first character.
        const char* keyword;
    };
    // An Attack of 0 marks a role as a spell, which holds for Selo do Instante alone. A minion
    // with 0 Attack would need another marker.
    static const Role roles[] = {
        {"Vigia do Relógio", 2, 2, 3, "COMUM", "<b>Início do Turno:</b> ganha +1 de Ataque.", ""},
        {"Guardiã da Ampulheta", 3, 2, 5, "COMUM",
         "<b>Guardião</b>. <b>Fim do Turno:</b> restaure 1 de Vida.", "GUARDIAO"},
        {"Eco do Amanhã", 4, 4, 4, "RARA",
         "<b>Contagem Regressiva (2):</b> cause 3 de dano ao Herói inimigo.", ""},
        {"Sentinela dos Ciclos", 5, 4, 6, "RARA",
         "<b>Fim do Turno:</b> seus outros lacaios ganham +1 de Vida.", ""},
        {"Selo do Instante", 3, 0, 0, "EPICA",
         "Sele o tempo: sua próxima Contagem Regressiva avança 1 turno.", ""},
        {"Senhor das Horas", 7, 6, 7, "LENDARIA",
         "<b>Início do Turno:</b> seus efeitos de turno ativam duas vezes.", ""},
    };
    // Parallel to gen_class_keys(): entry i names the realm of class i, so both lists must keep
    // the same order and there must be a realm for every class.
    static const char* realms[] = {"do Sertão", "da Trincheira", "da Muralha",     "do Cangaço",
                                   "da Aldeia", "da Roda",       "dos Números",    "de Marte",
                                   "da Sé",     "do Micélio",    "do Laboratório", "da Mata",
                                   "do Livro",  "das Estrelas",  "de Piratininga", "da Necrópole"};
    QList<GenCard> cards;
    const QStringList& classes = gen_class_keys();
    for (int i = 0; i < classes.size(); ++i) {
        for (const Role& role : roles) {
            const QString name = QString::fromUtf8(role.name) + u' ' + QString::fromUtf8(realms[i]);
            // Id and name are placeholders, replaced just below once the realm has been added to
            // the role name.
            GenCard c = gen_minion("", role.name, classes[i], role.cost, role.attack, role.health,
                                   role.rarity, role.text);
            c.name = name;
            // The id does not contain the class, so it is the realm that keeps the six roles
            // distinct between classes, as in Vigia do Relógio do Sertão and Vigia do Relógio da
            // Trincheira.
            c.id = "tempo_" + gen_slug(name);
            if (role.attack == 0) {
                c.card_type = "SPELL";
                c.tribe = "";
                c.effects = QJsonArray{gen_effect("ON_PLAY", "TIME_SEAL", 1)};
            } else {
                c.tribe = "TEMPORAL";
            }
            c.archetype = "SENHORES_DO_TEMPO";
            // Without this test, roles with no keyword would get a list holding one empty string
            // instead of an empty list.
            if (*role.keyword) {
                c.keywords = {role.keyword};
            }
            cards.append(c);
        }
    }
    return cards;
}

// Deals cards class by class, going through the thirteen patrons within each class, and starts a
// second round when all pairs are used. A total of 0 gives an empty list. Past two rounds the
// titles repeat, so names and ids are distinct only while total is at most twice the number of
// pairs.
QList<GenCard> gen_devotion_cards(int total) {
    struct Patron {
        const char* id;
        const char* short_name;
        const char* gift;
    };
    static const Patron patrons[] = {
        {"orixa_exu", "Exu", "<b>Aparição:</b> sua próxima carta custa 1 a menos."},
        {"orixa_ogum", "Ogum", "<b>Emboscada</b>. Ganha +1 de Ataque ao atacar."},
        {"orixa_oxossi", "Oxóssi", "<b>Aparição:</b> cause 2 de dano a um lacaio inimigo."},
        {"orixa_xango", "Xangô", "<b>Aparição:</b> cause 1 de dano a todos os inimigos."},
        {"orixa_iansa", "Iansã", "<b>Ataque Duplo</b>."},
        {"orixa_oxum", "Oxum", "<b>Aparição:</b> restaure 3 de Vida ao seu Herói."},
        {"orixa_iemanja", "Iemanjá", "<b>Corpo Fechado</b>."},
        {"orixa_nana_buruque", "Nanã", "<b>Eco:</b> invoque um Golem de Lama 3/3."},
        {"orixa_obaluaie", "Obaluaiê", "<b>Peçonha</b>."},
        {"orixa_oxala", "Oxalá", "<b>Guardião</b>. <b>Corpo Fechado</b>."},
        {"orixa_ossain", "Ossain", "<b>Aparição:</b> <b>Silencie</b> um lacaio e restaure 2 de Vida."},
        {"orixa_oxumare", "Oxumarê", "<b>Aparição:</b> sua próxima Magia custa 1 a menos."},
        {"orixa_iroko", "Irokô", "<b>Fim do Turno:</b> avança suas Contagens Regressivas em 1."},
    };
    static const char* first_titles[] = {"Filho", "Filha"};
    static const char* second_titles[] = {"Ogã", "Iaô"};
    static const char* heroes[] = {"do Sertão", "da Trincheira", "da Muralha",     "do Cangaço",
                                   "da Aldeia", "da Roda",       "dos Números",    "de Marte",
                                   "da Sé",     "do Micélio",    "do Laboratório", "da Mata",
                                   "do Livro",  "das Estrelas",  "de Piratininga", "da Necrópole"};
    QList<GenCard> cards;
    const QStringList& classes = gen_class_keys();
    // Used as a divisor below, so the class list must not be empty. Sixteen classes would give 208
    // pairs.
    const int pairs = classes.size() * int(std::size(patrons));
    for (int n = 0; n < total; ++n) {
        const int pair = n % pairs;
        const int round = n / pairs;
        const int class_index = pair / int(std::size(patrons));
        const Patron& patron = patrons[pair % std::size(patrons)];
        // The title alternates with the pair number. Thirteen patrons is an odd count, so the same
        // patron switches title from one class to the next: Filho de Exu for class 0 (pair 0),
        // Filha de Exu for class 1 (pair 13).
        const char* title = round == 0 ? first_titles[pair % 2] : second_titles[pair % 2];
        const QString name = QString::fromUtf8("%1 de %2 %3")
                                 .arg(QString::fromUtf8(title), QString::fromUtf8(patron.short_name),
                                      QString::fromUtf8(heroes[class_index]));
        // Costs run from 2 to 6. The shift of 3 per round gives the second card of a pair another
        // cost: pair 0 costs 2 in the first round and 5 in the second, where it is a 5/6.
        const int cost = 2 + (pair + round * 3) % 5;
        GenCard c = gen_minion("", "", classes[class_index], cost, cost, cost + 1,
                               round == 0 ? "RARA" : "EPICA", patron.gift);
        c.name = name;
        c.id = "devocao_" + gen_slug(name);
        c.tribe = "DEVOTO";
        // Not collectible, so gen_campaign_stages does not pick a devotion card as the fallback
        // portrait of a class.
        c.collectible = false;
        c.is_devotion = true;
        c.devotion_orixa = patron.id;
        cards.append(c);
    }
    return cards;
}
