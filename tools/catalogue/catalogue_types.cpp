/*
 * Turns card and hero records into JSON and supplies the shared pieces the card tables are built
 * from: effect records, ids made from names, the class lists and the hero table. A hand-written
 * card starts in a builder, which fills a record and derives its effects from the rule text;
 * to_json() later writes that record out. The class lists and hero rows are fixed data held in
 * function-local statics, set up on first use, and nothing here changes them afterwards.
 */
#include "catalogue_types.h"

// QJsonObject keeps its keys sorted, so the order of the inserts does not affect the output. The
// optional groups further down are left out entirely when unset, so a reader has to take a missing
// key as false, zero or empty.
QJsonObject GenCard::to_json() const {
    QJsonObject o;
    o.insert("id", id);
    o.insert("name", name);
    o.insert("card_type", card_type);
    o.insert("hero_class", hero_class);
    o.insert("tribe", tribe);
    o.insert("rarity", rarity);
    o.insert("collectible", collectible);
    o.insert("cost", cost);
    // The test is on the type, not on the values: a minion with 0 attack still gets "attack": 0,
    // while a spell gets neither key even if its record holds numbers.
    if (card_type == u"MINION" || card_type == u"TOKEN" || card_type == u"WEAPON" || card_type == u"HERO") {
        o.insert("attack", attack);
        o.insert("health", health);
    }
    // The art key has no field of its own; it is the id, so changing a card's id changes the art
    // it asks for as well.
    o.insert("art_key", id);
    o.insert("description", description);
    o.insert("keywords", QJsonArray::fromStringList(keywords));
    o.insert("archetype", archetype);
    o.insert("effects", effects);
    if (!allowed_classes.isEmpty()) {
        o.insert("allowed_classes", QJsonArray::fromStringList(allowed_classes));
    }
    if (is_patron) {
        o.insert("is_patron", true);
    }
    if (is_devotion) {
        o.insert("is_devotion", true);
        o.insert("devotion_orixa", devotion_orixa);
    }
    if (forbids_orixa) {
        o.insert("forbids_orixa", true);
    }
    // Season 0 stands for no requirement. The class is written along with the season, so a class
    // set without a season never reaches the JSON.
    if (required_campaign_season > 0) {
        o.insert("required_campaign_season", required_campaign_season);
        o.insert("required_campaign_class", required_campaign_class);
    }
    // The target switches the whole quest group on: an objective or reward on a card whose target
    // is 0 is not written.
    if (quest_target > 0) {
        o.insert("quest_target", quest_target);
        o.insert("quest_objective", quest_objective);
        o.insert("quest_reward_card_id", quest_reward_card_id);
    }
    if (counts_as_spell) {
        o.insert("counts_as_spell", true);
    }
    return o;
}

QJsonObject GenHero::to_json() const {
    QJsonObject o;
    o.insert("id", id);
    o.insert("name", name);
    o.insert("hero_class", hero_class);
    o.insert("art_key", id);
    o.insert("subtitle", subtitle);
    o.insert("hero_power_name", power_name);
    o.insert("hero_power_description", power_description);
    o.insert("hero_power_type", power_type);
    o.insert("hero_power_cost", power_cost);
    o.insert("hero_power_targeting", power_targeting);
    o.insert("initial_counters", QJsonObject{});
    return o;
}

// A value of 0 is the same as none: gen_effect("ON_PLAY", "SPELL") holds just the trigger and the
// type, so an explicit zero cannot be told from a missing value.
QJsonObject gen_effect(const QString& trigger, const QString& type, int value) {
    QJsonObject o{{"trigger", trigger}, {"type", type}};
    if (value != 0) {
        o.insert("value", value);
    }
    return o;
}

QString gen_slug(const QString& name) {
    // Form D splits an accented letter into its base letter and a combining mark, so "ó" becomes
    // "o" plus a mark that the loop can drop.
    const QString decomposed = name.normalized(QString::NormalizationForm_D).toLower();
    QString slug;
    bool pending_gap = false;
    for (const QChar c : decomposed) {
        // The mark is skipped without opening a gap; otherwise "Relógio" would become "relo_gio"
        // instead of "relogio".
        if (c.category() == QChar::Mark_NonSpacing) {
            continue;
        }
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) {
            // The underscore is held back until the next letter or digit arrives. A run of
            // separators therefore gives one underscore, and none stands at either end: "
            // Mãe-do-Mato!" gives "mae_do_mato". A name without any usable character gives an
            // empty slug, and names that differ only in accents give the same one.
            if (pending_gap && !slug.isEmpty()) {
                slug += u'_';
            }
            pending_gap = false;
            slug += c;
        } else {
            pending_gap = true;
        }
    }
    return slug;
}

const QStringList& gen_class_keys() {
    static const QStringList keys{
        "CHUPACABRA",   "MESTRE_TATICO", "GUERREIRO_IMORTAL", "CAPITAO_CANGACO", "PAJE_ARAQUEM",
        "MESTRE_GINGA", "ARITMANTE",     "INVASOR_MARCIANO",  "O_BISPO",         "SOBERANO_DOS_ESPOROS",
        "O_ALQUIMISTA", "ANHANGA",       "CIPRIANO",          "CALISTO",         "TIBIRICA",
        "NECROMANTE",
    };
    return keys;
}

const QStringList& gen_season2_classes() {
    static const QStringList keys = [] {
        QStringList all = gen_class_keys();
        // Removal goes by the exact text. If the key were renamed in the full list alone, nothing
        // would be removed here and all sixteen classes would be returned.
        all.removeAll("NECROMANTE");
        return all;
    }();
    return keys;
}

QList<GenHero> gen_heroes() {
    // id, name, class, subtitle, power name, power text, type, cost, targeting
    struct Row {
        const char* id;
        const char* name;
        const char* hero_class;
        const char* subtitle;
        const char* power;
        const char* text;
        const char* type;
        int cost;
        const char* targeting;
    };
    // Rows follow the order of gen_class_keys(), and the two lists are kept in step by hand. The
    // order also reaches the computer decks: their patron counter runs on from hero to hero, so
    // moving a row shifts the patrons dealt to the decks after it.
    static const Row rows[] = {
        {"hero_seu_chupacabra", "Seu Chupacabra", "CHUPACABRA", "O Sugador do Sertão", "Mordida Noturna",
         "Cause 1 de dano a um lacaio e drene 1 de Vida.", "ACTIVE", 2, "ANY_MINION"},
        {"hero_mestre_tatico", "Mestre Tático", "MESTRE_TATICO", "Artilheiro da Fronteira", "Disparo Preciso",
         "Cause 1 de dano. A cada 3 disparos, recarregue uma arma melhor.", "ACTIVE", 2, "ANY"},
        {"hero_guerreiro_imortal", "Guerreiro Imortal", "GUERREIRO_IMORTAL", "Lâmina que Não Cai",
         "Fôlego do Dragão", "Passivo: no fim do seu turno, o dragão sopra 1 de dano em todos os inimigos.",
         "PASSIVE", 0, "NONE"},
        {"hero_capitao_cangaco", "Capitão do Cangaço", "CAPITAO_CANGACO", "Senhor dos Sete Mares e do Sertão",
         "Canhão do Convés", "Passivo: ao atacar com um Pirata, o canhão dispara 1 de dano aleatório.",
         "PASSIVE", 0, "NONE"},
        {"hero_paje_araquem", "Pajé Araquém", "PAJE_ARAQUEM", "Caçador da Mata Funda", "Flecha Marcada",
         "Cause 2 de dano a um lacaio e marque-o como presa.", "ACTIVE", 2, "ANY_MINION"},
        {"hero_mestre_ginga", "Mestre da Ginga", "MESTRE_GINGA", "Capoeira da Lua Cheia", "Passo de Ginga",
         "Conceda Sombra a um lacaio aliado até o seu próximo turno.", "ACTIVE", 2, "FRIENDLY_MINION"},
        {"hero_valerius", "Valerius, o Aritmante", "ARITMANTE", "Calculista das Almas", "Pacto de Sangue",
         "Sofra 2 de dano e guarde uma alma para o próximo ritual.", "ACTIVE", 2, "NONE"},
        {"hero_invasor_marciano", "Invasor Marciano", "INVASOR_MARCIANO", "O Tripé Vermelho",
         "Raio Calorífico", "Cause 2 de dano a um inimigo e espalhe Erva Vermelha.", "ACTIVE", 2, "ENEMY"},
        {"hero_o_bispo", "O Bispo", "O_BISPO", "Pastor da Luz Serena", "Bênção Restauradora",
         "Restaure 2 de Vida a qualquer personagem.", "ACTIVE", 2, "ANY"},
        {"hero_soberano_dos_esporos", "Soberano dos Esporos", "SOBERANO_DOS_ESPOROS", "Coroa do Micélio",
         "Inocular", "Parasite um lacaio inimigo e cause 1 de dano.", "ACTIVE", 2, "ENEMY_MINION"},
        {"hero_o_alquimista", "O Alquimista", "O_ALQUIMISTA", "Mestre da Grande Obra", "Elixir Instável",
         "Beba um Elixir: um lacaio aliado ganha +1/+1 e Catalisado.", "ACTIVE", 2, "FRIENDLY_MINION"},
        {"hero_anhanga", "Anhangá", "ANHANGA", "Guardião da Mata", "Sopro da Mata",
         "Conceda +1 de Vida e Guardião a um lacaio aliado.", "ACTIVE", 2, "FRIENDLY_MINION"},
        {"hero_cipriano", "Cipriano", "CIPRIANO", "Feiticeiro do Livro Negro", "Página Proibida",
         "Compre 1 carta e sofra 1 de dano.", "ACTIVE", 2, "NONE"},
        {"hero_calisto", "Calisto", "CALISTO", "Caçadora das Estrelas", "Lança Celeste",
         "Cause 1 de dano a um inimigo; se o abater, compre 1 carta.", "ACTIVE", 2, "ENEMY"},
        {"hero_tibirica", "Tibiriçá", "TIBIRICA", "Cacique de Piratininga", "Chamado da Aldeia",
         "Invoque um Guerreiro Tupi 1/1.", "ACTIVE", 2, "NONE"},
        {"hero_necromante", "Necromante", "NECROMANTE", "Senhor da Necrópole", "Reanimar",
         "Reanime o último lacaio aliado destruído como 1/1.", "ACTIVE", 2, "NONE"},
    };
    QList<GenHero> heroes;
    for (const Row& r : rows) {
        GenHero h;
        h.id = r.id;
        h.name = QString::fromUtf8(r.name);
        h.hero_class = r.hero_class;
        h.subtitle = QString::fromUtf8(r.subtitle);
        h.power_name = QString::fromUtf8(r.power);
        h.power_description = QString::fromUtf8(r.text);
        h.power_type = r.type;
        h.power_cost = r.cost;
        h.power_targeting = r.targeting;
        heroes.append(h);
    }
    return heroes;
}

// Type, tribe and the collectible flag keep the record's defaults, so a table entry that differs
// has to set them on the returned card.
GenCard gen_minion(const char* id, const char* name, const QString& hero_class, int cost, int attack,
                   int health, const char* rarity, const char* description) {
    GenCard c;
    c.id = QString::fromUtf8(id);
    c.name = QString::fromUtf8(name);
    c.hero_class = hero_class;
    c.cost = cost;
    c.attack = attack;
    c.health = health;
    c.rarity = rarity;
    c.description = QString::fromUtf8(description);
    // Derived once from the text just stored, so it must follow that assignment. Changing the
    // description on the returned card later does not update the effects.
    c.effects = gen_effects_for(c.description);
    return c;
}

// Reuses the minion builder and then overrides what differs. The effects taken from the text are
// replaced by a single ON_PLAY record, so markers in a spell's text add nothing. The zero attack
// and health are not written for this type, but the empty tribe is.
GenCard gen_spell(const char* id, const char* name, const QString& hero_class, int cost, const char* rarity,
                  const char* description) {
    GenCard c = gen_minion(id, name, hero_class, cost, 0, 0, rarity, description);
    c.card_type = "SPELL";
    c.tribe = "";
    c.effects = QJsonArray{gen_effect("ON_PLAY", "SPELL")};
    return c;
}

// Searches the whole text for each marker, case-sensitively and with the bold tag directly before
// the word; the same word in plain text does not count. Records come out in the order of these
// tests, not of the text: "<b>Fim do Turno" followed by "<b>Aparição" gives ON_PLAY, then ON_TURN.
// Text without a marker gives an empty array.
QJsonArray gen_effects_for(const QString& description) {
    QJsonArray effects;
    if (description.contains(u"<b>Aparição")) {
        effects.append(gen_effect("ON_PLAY", "SCRIPTED"));
    }
    if (description.contains(u"<b>Eco")) {
        effects.append(gen_effect("ON_DEATH", "SCRIPTED"));
    }
    if (description.contains(u"<b>Eclosão")) {
        effects.append(gen_effect("ON_HATCH", "SCRIPTED"));
    }
    // Start and end of turn share one trigger, so a text with both markers still gets a single
    // ON_TURN record.
    if (description.contains(u"<b>Início do Turno") || description.contains(u"<b>Fim do Turno")) {
        effects.append(gen_effect("ON_TURN", "SCRIPTED"));
    }
    return effects;
}
