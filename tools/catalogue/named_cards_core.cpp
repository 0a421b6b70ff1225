// The cards other parts of the client name by id: the thirteen patrons, the Count and his devotees,
// the campaign rewards and quests, and the tokens that events and trackers refer to.
#include "catalogue_types.h"
#include "gen_text_fit.h"

namespace {
// The class id given to cards that belong to no hero. It is a run-time initialised object, so the
// functions below must not be called from static initialisers in other source files.
const QString N = QStringLiteral("NEUTRO");
} // namespace

// Each table row becomes a legendary minion through gen_minion, and the loop then sets what
// patrons have in common. Tribe, patron flag and keywords are set after the call, on the returned
// card.
QList<GenCard> gen_patron_cards() {
    // The rows are filled by position, so the order of the fields is the order of the columns:
    // cost, attack, health. Swapping two of the numbers would compile without a complaint.
    struct Row {
        const char* id;
        const char* name;
        int cost, attack, health;
        const char* text;
    };
    // Long texts are split into adjacent literals, which the compiler joins without adding
    // anything, so the space between two pieces has to stand inside one of them. The numbers in
    // the texts are for the reader alone: nothing here parses them, and changing one does not
    // change a rule.
    static const Row rows[] = {
        {"orixa_exu", "Exu dos Caminhos", 3, 3, 3,
         "<b>Patrono.</b> Ritual: jogue 4 cartas baratas. <i>Bênção:</i> sua 1ª carta do turno custa 2 a "
         "menos."},
        {"orixa_ogum", "Ogum do Ferro", 5, 5, 5,
         "<b>Patrono.</b> Ritual: ataque 5 vezes. <i>Bênção:</i> seus lacaios têm +2 de Ataque e "
         "<b>Emboscada</b>."},
        {"orixa_oxossi", "Oxóssi, o Caçador", 4, 4, 4,
         "<b>Patrono.</b> Ritual: destrua 4 inimigos. <i>Bênção:</i> no fim do turno, cause 3 de dano ao "
         "mais "
         "fraco."},
        {"orixa_xango", "Xangô do Trovão", 6, 6, 6,
         "<b>Patrono.</b> Ritual: cause 15 de dano com Magias. <i>Bênção:</i> cada Magia fere os inimigos em "
         "3."},
        {"orixa_iansa", "Iansã dos Ventos", 4, 4, 3,
         "<b>Patrono.</b> Ritual: jogue 3 cartas num turno, 2 vezes. <i>Bênção:</i> lacaios atacam duas "
         "vezes."},
        {"orixa_oxum", "Oxum das Águas", 4, 3, 5,
         "<b>Patrono.</b> Ritual: restaure 12 de Vida. <i>Bênção:</i> no início do turno, cure 4 de Vida dos "
         "aliados."},
        {"orixa_iemanja", "Iemanjá do Mar", 6, 4, 8,
         "<b>Patrono.</b> Ritual: controle 5 lacaios. <i>Bênção:</i> seus lacaios têm +1/+3 e <b>Corpo "
         "Fechado</b>."},
        {"orixa_nana_buruque", "Nanã da Lama", 5, 3, 7,
         "<b>Patrono.</b> Ritual: perca 6 lacaios. <i>Bênção:</i> no fim do turno, invoque um Golem de Lama "
         "3/3."},
        {"orixa_obaluaie", "Obaluaiê da Cura", 5, 4, 6,
         "<b>Patrono.</b> Ritual: sofra 15 de dano. <i>Bênção:</i> no fim do turno, cause 2 de dano aos "
         "feridos."},
        {"orixa_oxala", "Oxalá da Criação", 7, 5, 9,
         "<b>Patrono.</b> Ritual: guarde Mana em 2 turnos. <i>Bênção:</i> aliados sofrem metade do dano."},
        {"orixa_ossain", "Ossain da Luz", 5, 3, 6,
         "<b>Patrono.</b> Ritual: cure 15 de Vida. <i>Bênção:</i> no início do turno, purifique o campo "
         "inimigo."},
        {"orixa_oxumare", "Oxumarê", 6, 5, 6,
         "<b>Patrono.</b> Ritual: lance 8 Magias. <i>Bênção:</i> cada Magia conjura um lacaio de mesmo "
         "custo."},
        {"orixa_iroko", "Irokô do Tempo", 8, 6, 8,
         "<b>Patrono.</b> Ritual: ative 6 efeitos de turno. <i>Bênção:</i> seus efeitos temporais contam em "
         "dobro."},
    };
    QList<GenCard> cards;
    for (const Row& r : rows) {
        GenCard c = gen_minion(r.id, r.name, N, r.cost, r.attack, r.health, "LENDARIA", r.text);
        c.tribe = "ORIXA";
        c.is_patron = true;
        // One patron belongs to another set than the rest. The id is compared as a string because
        // the row holds a plain char pointer, and comparing pointers would not compare the text.
        c.archetype = QString::fromUtf8(r.id) == u"orixa_iroko" ? "SENHORES_DO_TEMPO" : "BASE";
        // This assignment replaces the whole list, so it has to come before the appends below;
        // placed after them, it would wipe out the aura keywords.
        c.keywords = {"PATRONO"};
        c.effects = {}; // the patron's ritual and blessing are rules of the server, not card effects
        // Two patrons carry a second keyword that marks their passive aura, so their lists have
        // two entries while the other patrons have PATRONO alone.
        if (c.id == u"orixa_iroko") {
            c.keywords.append("IROKO_PASSIVE_AURA");
        } else if (c.id == u"orixa_oxumare") {
            c.keywords.append("OXUMARE_PASSIVE_AURA");
        }
        cards.append(c);
    }
    return cards;
}

// Returns ten cards: the Count first, then his nine devotees in the order of their table. They
// share the tribe and the O_CONDE set, which ties them together as a group.
QList<GenCard> gen_conde_cards() {
    QList<GenCard> cards;
    // A 5/15 minion of cost 10. Its text speaks of 9 devotees, which is the number of rows in the
    // table below, so adding or removing a devotee means changing this sentence too.
    GenCard conde =
        gen_minion("conde_o_conde", "O Conde", N, 10, 5, 15, "LENDARIA",
                   "<b>Drenar</b>. Exige os 9 Devotos. <b>Aparição:</b> Banquete de Sangue ou Guarda Real.");
    conde.tribe = "VAMPIRO";
    conde.archetype = "O_CONDE";
    // The second keyword sets the Count apart from his devotees, which carry DEVOTO instead.
    conde.keywords = {"DRENAR", "CONDE"};
    cards.append(conde);

    // This table has no cost column, unlike the patrons' one: the cost comes from the position of
    // the row.
    struct Row {
        const char* id;
        const char* name;
        int attack, health;
        const char* text;
    };
    // The order of the rows is meaningful. It sets the costs and agrees with the numbers 01 to 09
    // inside the ids, so a row that is moved gets another cost and no longer matches its id.
    static const Row devotees[] = {
        {"conde_peca_01_anel_rubi", "Devoto do Rubi", 1, 2,
         "<b>Aparição:</b> revele a relíquia Anel de Rubi. <b>Drenar</b>."},
        {"conde_peca_02_capa_veludo", "Devoto da Capa de Veludo", 2, 2,
         "<b>Aparição:</b> revele a relíquia Capa de Veludo. <b>Sombra</b>."},
        {"conde_peca_03_calice_prata", "Devoto do Cálice de Prata", 2, 3,
         "<b>Aparição:</b> revele a relíquia Cálice de Prata e restaure 2 de Vida."},
        {"conde_peca_04_medalhao_lua", "Devoto da Lua", 3, 4,
         "<b>Aparição:</b> revele a relíquia Medalhão da Lua. <b>Guardião</b>."},
        {"conde_peca_05_adaga_cerimonial", "Devoto da Adaga Cerimonial", 5, 3,
         "<b>Aparição:</b> revele a relíquia Adaga Cerimonial e cause 2 de dano."},
        {"conde_peca_06_coroa_espinhos", "Devoto da Coroa de Espinhos", 4, 6,
         "<b>Aparição:</b> revele a relíquia Coroa de Espinhos. <b>Corpo Fechado</b>."},
        {"conde_peca_07_grimorio_proibido", "Devoto do Grimório Proibido", 5, 6,
         "<b>Aparição:</b> revele a relíquia Grimório Proibido e compre 1 carta."},
        {"conde_peca_08_ampulheta_eternidade", "Devoto do Tempo", 6, 7,
         "<b>Aparição:</b> revele a relíquia Ampulheta da Eternidade. <b>Eco:</b> devolva-o à mão."},
        {"conde_peca_09_coracao_imortal", "Devoto do Coração Imortal", 7, 8,
         "<b>Aparição:</b> revele a relíquia Coração Imortal. O Conde fica pronto."},
    };
    int cost = 1;
    for (const Row& r : devotees) {
        // The post-increment hands out the costs 1 to 9: the first devotee costs 1 and is 1/2, the
        // ninth costs 9 and is 7/8. Skipping a row inside this loop would make all later devotees
        // cheaper.
        GenCard c = gen_minion(r.id, r.name, N, cost++, r.attack, r.health, "EPICA", r.text);
        c.tribe = "VAMPIRO";
        c.archetype = "O_CONDE";
        // Just the devotees are marked as not collectible here; the Count keeps the value
        // gen_minion gave him.
        c.collectible = false;
        c.keywords = {"DEVOTO"};
        cards.append(c);
    }
    return cards;
}

// Returns 31 cards: the season's prize minion, then a quest and its reward for each of the 15
// rows, with the reward directly after its quest.
QList<GenCard> gen_campaign_cards() {
    QList<GenCard> cards;
    GenCard guardian =
        gen_minion("s2_guardiao_das_eras", "Guardião das Eras", N, 7, 6, 8, "EPICA",
                   "<b>Guardião</b>. <b>Aparição:</b> o oponente volta à Mana do início da partida. "
                   "<i>Prêmio da Season 2.</i>");
    guardian.tribe = "PRIMORDIAL";
    guardian.archetype = "ERA_PRIMORDIAIS";
    guardian.keywords = {"GUARDIAO"};
    // Ties the card to the second campaign season. No class is required, as the card is neutral,
    // whereas the quests below set both conditions.
    guardian.required_campaign_season = 2;
    cards.append(guardian);

    // One legendary quest per season-2 class: objective, goal, reward name, reward stats and text.
    struct Row {
        // The slug is the class id in lower case, and the quest and reward ids are built from it.
        // The ids are therefore unique as long as no class has two rows.
        const char* hero_class;
        const char* slug;
        const char* quest_name;
        const char* objective;
        int target;
        const char* reward_name;
        int attack, health;
        const char* reward_text;
    };
    // The goal stands twice in a row, once inside the objective's wording and once as the target,
    // as in "Drene 20 de Vida" and 20. The wording is not parsed, so both have to be changed
    // together.
    static const Row rows[] = {
        {"CHUPACABRA", "chupacabra", "A Fome do Sertão", "Drene 20 de Vida com seus lacaios.", 20,
         "Rei da Noite Seca", 5, 5, "<b>Drenar</b>. <b>Aparição:</b> drene 3 de Vida de cada inimigo."},
        {"MESTRE_TATICO", "mestre_tatico", "Mira de Mestre", "Use o Poder Heroico 12 vezes.", 12,
         "Canhão de Campanha", 4, 6, "<b>Aparição:</b> cause 1 de dano 6 vezes divididos entre os inimigos."},
        {"GUERREIRO_IMORTAL", "guerreiro_imortal", "Sangue de Dragão", "Sobreviva a 10 ataques feridos.", 10,
         "Dragão Ancestral Desperto", 6, 6,
         "<b>Corpo Fechado</b>. No fim do turno, sopra 2 de dano nos inimigos."},
        {"CAPITAO_CANGACO", "capitao_cangaco", "O Tesouro Perdido", "Jogue 8 Piratas ou Navios.", 8,
         "Almirante do Cangaço", 5, 5, "<b>Abordagem:</b> seus Piratas ganham +2/+2 e <b>Emboscada</b>."},
        {"PAJE_ARAQUEM", "paje_araquem", "A Grande Caçada", "Abata 6 presas.", 6, "Onça Espiritual", 6, 4,
         "<b>Emboscada</b>. Causa o dobro de dano a presas marcadas."},
        {"MESTRE_GINGA", "mestre_ginga", "Roda Infinita", "Esquive 10 ataques com Sombra.", 10,
         "Mestre da Roda", 4, 6, "<b>Sombra</b>. <b>Ataque Duplo</b>."},
        {"ARITMANTE", "aritmante", "Equação Final", "Guarde 10 almas no Pacto.", 10, "Teorema Vivo", 5, 5,
         "<b>Aparição:</b> cause dano igual ao número de almas guardadas."},
        {"INVASOR_MARCIANO", "invasor_marciano", "Terra Vermelha", "Espalhe 12 Ervas Vermelhas.", 12,
         "Tripé Supremo", 6, 6, "<b>Aparição:</b> transforme toda Erva Vermelha em um Tripé 2/2."},
        {"O_BISPO", "o_bispo", "Luz Perpétua", "Cure 30 de Vida.", 30, "Arcanjo da Sé", 4, 8,
         "<b>Guardião</b>. No fim do turno, restaure 3 de Vida a todos os aliados."},
        {"SOBERANO_DOS_ESPOROS", "soberano_dos_esporos", "Floresta Micélica", "Parasite 15 lacaios inimigos.",
         15, "Rainha do Micélio", 5, 7, "<b>Aparição:</b> todo inimigo Parasitado sofre 3 de dano."},
        {"O_ALQUIMISTA", "o_alquimista", "A Grande Obra", "Beba 8 Elixires.", 8, "Homúnculo Perfeito", 5, 5,
         "<b>Catalisar:</b> ganha +2/+2. <b>Corpo Fechado</b>."},
        {"ANHANGA", "anhanga", "Guardião das Matas", "Tenha 5 Guardiões.", 5, "Espírito Ancestral da Mata", 3,
         10, "<b>Guardião</b>. Seus outros lacaios têm +0/+2."},
        {"CIPRIANO", "cipriano", "O Livro Completo", "Compre 25 cartas.", 25, "Grimório Desperto", 5, 5,
         "<b>Aparição:</b> suas cartas custam 1 a menos neste turno."},
        {"CALISTO", "calisto", "Constelação Maior", "Abata 10 lacaios com o Poder Heroico.", 10,
         "Ursa Maior Celeste", 6, 6, "<b>Aparição:</b> cause 3 de dano a todos os inimigos feridos."},
        {"TIBIRICA", "tibirica", "A Grande Aldeia", "Invoque 20 Tupis.", 20, "Conselho dos Caciques", 5, 5,
         "<b>Aparição:</b> invoque três Guerreiros Tupi 2/2."},
    };
    for (const Row& r : rows) {
        const QString slug = QString::fromUtf8(r.slug);
        // Both ids are prepared before either card is made, because the quest has to name its
        // reward card, which is built after it.
        const QString quest_id = "s2_missao_" + slug;
        const QString reward_id = "s2_recompensa_" + slug;
        GenCard quest = gen_spell("", r.quest_name, r.hero_class, 1, "LENDARIA", "");
        // The id is composed at run time, so it is set on the finished card and not taken from the
        // table like the patrons' ids.
        quest.id = quest_id;
        // The reward as its card shows its name.
        const QString reward_name = QString::fromUtf8(r.reward_name);
        // The two-argument form of arg fills both markers in a single pass, so a percent sign in
        // an objective could not be mistaken for a marker. "Dragão Ancestral Desperto" measures
        // about 171 px against a limit of 124, so the quest promises "Dragão Ancestral", about 110
        // px.
        quest.description =
            QString::fromUtf8("<b>Missão Lendária:</b> %1 <i>Prêmio: %2.</i>")
                .arg(QString::fromUtf8(r.objective), GenTextFit::name_fits(reward_name)
                                                         ? reward_name
                                                         : GenTextFit::shortened_name(reward_name));
        quest.archetype = "ERA_PRIMORDIAIS";
        quest.keywords = {"MISSAO"};
        // The same target is written here and in the START_QUEST effect below, both from the row,
        // so the card's own field and its effect cannot drift apart.
        quest.quest_target = r.target;
        quest.quest_objective = QString::fromUtf8(r.objective);
        // This is the link from quest to reward. It must equal the id given to the reward card
        // below, which is why both use the same variable.
        quest.quest_reward_card_id = reward_id;
        quest.required_campaign_season = 2;
        // The quest names its class twice: as the card's class and as the class the campaign
        // condition asks for.
        quest.required_campaign_class = r.hero_class;
        quest.effects = QJsonArray{gen_effect("ON_PLAY", "START_QUEST", r.target)};
        cards.append(quest);

        // Rewards all cost 5 whatever their stats; just attack, health and text come from the row.
        // The full name is passed here, as the shortened form serves only the quest's text.
        GenCard reward =
            gen_minion("", r.reward_name, r.hero_class, 5, r.attack, r.health, "LENDARIA", r.reward_text);
        reward.id = reward_id;
        reward.tribe = "PRIMORDIAL";
        reward.archetype = "ERA_PRIMORDIAIS";
        // A reward is not collectible and gets no season or class condition of its own here. Those
        // conditions sit on the quest that points to it.
        reward.collectible = false;
        cards.append(reward);
    }
    return cards;
}

// Returns 13 tokens with fixed ids. Unlike the numbered filler tokens, each is written out by
// hand, since its id, stats and text have to match what other cards and rules say about it.
QList<GenCard> gen_token_cards() {
    QList<GenCard> cards;
    // Shortens the calls below: it captures the list by reference and appends to it, so the order
    // of the calls is the order of the cards. The three numbers are cost, attack and health.
    // Keywords may be left out for a plain token.
    const auto token = [&](const char* id, const char* name, const QString& cls, int cost, int atk, int hp,
                           const char* tribe, const char* archetype, const char* text,
                           QStringList keywords = {}) {
        GenCard c = gen_minion(id, name, cls, cost, atk, hp, "COMUM", text);
        // The card starts as a common minion and becomes a token here. Both the type and the
        // collectible flag have to be changed, as one does not follow from the other.
        c.card_type = "TOKEN";
        c.collectible = false;
        c.tribe = tribe;
        c.archetype = archetype;
        c.keywords = keywords;
        cards.append(c);
    };
    // Three tokens share this name and text and differ in size: 1/1, 5/5 and 6/6. The id alone
    // tells them apart, so look them up by id and not by name.
    token("token_golem_esmeralda_t1", "Golem Esmeralda", N, 1, 1, 1, "GOLEM", "BASE",
          "Cada novo Golem de Esmeralda nasce +1/+1 maior.", {"GOLEM"});
    token("token_golem_esmeralda_t2", "Golem Esmeralda", N, 5, 5, 5, "GOLEM", "BASE",
          "Cada novo Golem de Esmeralda nasce +1/+1 maior.", {"GOLEM"});
    token("token_golem_esmeralda_6_6", "Golem Esmeralda", N, 6, 6, 6, "GOLEM", "BASE",
          "Cada novo Golem de Esmeralda nasce +1/+1 maior.", {"GOLEM"});
    // Has a name and text of its own, with a stated ceiling of 30/30; the ceiling is wording here
    // and no field holds it.
    token("token_colosso_esmeralda_10_10", "Colosso Esmeralda", N, 10, 10, 10, "GOLEM", "BASE",
          "Cada novo Colosso nasce +1/+1 maior, até 30/30.", {"GOLEM"});
    // Free to play, with 0 attack and 2 health, in line with its text, which says that it cannot
    // attack.
    token("token_pepita_ouro_alquimico", "Pepita Alquímica", "O_ALQUIMISTA", 0, 0, 2, "OURO", "ARCANO_MAGO",
          "Transmutado em ouro reluzente. Não pode atacar.", {"OURO_ALQUIMICO"});
    // This id has no "token_" start, unlike the others in this list, so code that picks out tokens
    // should go by the card type and not by the id. The Martian quest and its reward text speak of
    // this plant.
    token("erva_vermelha", "Erva Vermelha", "INVASOR_MARCIANO", 0, 0, 1, "PLANTA", "RUINA_DOS_MUNDOS",
          "No início do seu turno, cause 1 de dano ao Herói inimigo.");
    // The 3/3 body matches the blessing text of orixa_nana_buruque, which promises a Golem de Lama
    // 3/3; change both together.
    token("token_golem_de_lama", "Golem de Lama", N, 3, 3, 3, "ELEMENTAL", "BASE", "<b>Guardião</b>.",
          {"GUARDIAO"});
    token("token_perseguidor", "Perseguidor", "SOBERANO_DOS_ESPOROS", 3, 3, 3, "FUNGO", "DESPERTAR_CASULOS",
          "<b>Sombra</b>.", {"SOMBRA"});
    token("token_estalador", "Estalador", "SOBERANO_DOS_ESPOROS", 4, 4, 5, "FUNGO", "DESPERTAR_CASULOS",
          "<b>Peçonha</b>.", {"PECONHA"});
    // The two standing abilities appear both as keywords and in the text. The Eco part is in the
    // text alone, since the helper sets no effects.
    token("token_baiacu", "Baiacu", "SOBERANO_DOS_ESPOROS", 6, 6, 8, "FUNGO", "DESPERTAR_CASULOS",
          "<b>Guardião</b>. <b>Corpo Fechado</b>. <b>Eco:</b> cause 3 de dano a todos.",
          {"GUARDIAO", "CORPO_FECHADO"});
    // Shares cost, stats and tribe with token_perseguidor, but belongs to the winter set and has
    // Drenar as a second keyword.
    token("token_perseguidor_glacial", "Perseguidor Glacial", "SOBERANO_DOS_ESPOROS", 3, 3, 3, "FUNGO",
          "INVERNO_ENCANTADOS", "<b>Sombra</b>. <b>Drenar</b>.", {"SOMBRA", "DRENAR"});
    token("token_guerreiro_tupi", "Guerreiro Tupi", "TIBIRICA", 1, 1, 1, "TUPI", "BASE",
          "Um guerreiro da aldeia.");
    token("token_alma_guardada", "Alma Guardada", "ARITMANTE", 0, 0, 1, "ESPIRITO", "BASE",
          "<b>Eco:</b> você guarda uma alma.");
    return cards;
}
