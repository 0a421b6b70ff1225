// The story campaign: season 1 ("Origens", ten stages for each of eight classes) and season 2
// ("A Convergência das Eras", twenty stages in four acts for fifteen classes). Each stage has its
// enemy, special rule, story text, advice, reward and a cell on its class's portrait sheet.
#include "catalogue_types.h"

#include <QHash>

namespace {

// The text pointers refer to string literals, which live as long as the program, so copying a
// Campaign is cheap and leaves nothing to free.
struct Campaign {
    const char* hero_class;
    const char* hero_name;
    // Has to be an empty string and not null, since the stage loop reads its first character to
    // decide whether to skip the season. The same goes for season2_title.
    const char* season1_title; // empty when the class has no season-1 campaign
    const char* season2_title;
    const char* place; // with its preposition: "no sertão do Cariri"
    // Position is meaning: entry n is met at stage n, and again at stage n + 10 in season 2. A
    // class with any title needs ten names; the tenth is the final boss of season 1, and the fifth
    // and tenth are bosses in season 2.
    QStringList enemies;
};

// The order of the entries is the order of the stages in the result and also decides which
// modifiers each class receives, so moving one changes the stages of others. NECROMANTE has
// neither title and is skipped in both seasons, which is why its enemy list can be empty.
QList<Campaign> campaigns() {
    return {
        {"CHUPACABRA",
         "Seu Chupacabra",
         "A Fome do Sertão",
         "O Sangue das Eras",
         "no sertão do Cariri",
         {"Coronel Bento", "Vaqueiro Sem Rosto", "Mula sem Cabeça", "Bode Preto", "Benzedeira Zefa",
          "Lobisomem de Quixadá", "Caçador Damião", "Coisa-Ruim", "Matinta Perera", "O Fazendeiro Eterno"}},
        {"MESTRE_TATICO",
         "Mestre Tático",
         "Linha de Frente",
         "Guerra dos Tempos",
         "na fronteira do Sul",
         {"Capitão Farrapo", "Batedor Inimigo", "Sargento Bravo", "Artilheira Rosa", "General Peçanha",
          "Espiã Noturna", "Comandante Lopes", "Coronel de Ferro", "Atiradora Fantasma", "O Marechal"}},
        {"GUERREIRO_IMORTAL",
         "Guerreiro Imortal",
         "A Lâmina que Não Cai",
         "Escamas do Infinito",
         "nas ruínas de Sete Cidades",
         {"Cavaleiro Negro", "Draconiana Ilka", "Gigante de Pedra", "Berserker Ulf", "Serpente de Fogo",
          "Guardião das Runas", "Rainha Gélida", "Senhor das Cinzas", "Colosso Rúnico", "O Primeiro Dragão"}},
        {"CAPITAO_CANGACO",
         "Capitão do Cangaço",
         "Ouro e Pólvora",
         "Mares de Outrora",
         "no Raso da Catarina",
         {"Volante Zé Rufino", "Capitã Maré", "Coiteiro Traidor", "Sereia do São Francisco", "Corsário Negro",
          "Tenente Bezerra", "Galeão Assombrado", "Rei do Bacamarte", "Bruxa do Mangue",
          "O Almirante Fantasma"}},
        {"PAJE_ARAQUEM",
         "Pajé Araquém",
         "A Grande Caçada",
         "Rastros Ancestrais",
         "na mata do Xingu",
         {"Caçador Ilegal", "Onça Sombria", "Garimpeiro Bruto", "Sucuri Gigante", "Feiticeiro Corrompido",
          "Lenhador Voraz", "Gavião Maldito", "Capataz Ruivo", "Mapinguari", "O Devastador"}},
        {"MESTRE_GINGA",
         "Mestre da Ginga",
         "A Roda da Lua",
         "O Compasso das Eras",
         "nas ladeiras de Salvador",
         {"Malandro Zé Pelintra", "Mestre Pastinha Sombrio", "Capoeira Rival", "Guarda Noturno", "Dona Ginga",
          "Atabaqueiro Maldito", "Besouro Preto", "Capitão do Mato", "Mestra Rasteira", "O Senhor da Roda"}},
        {"ARITMANTE",
         "Valerius, o Aritmante",
         "A Equação das Almas",
         "O Cálculo Final",
         "na biblioteca de Olinda",
         {"Contador Maldito", "Diabrete Lúcio", "Professora Sombria", "Geômetra Louco", "Súcubo Numérica",
          "Inquisidor Frei", "Demônio do Ábaco", "Escriba Perdido", "Teorema Vivo", "O Número Proibido"}},
        {"INVASOR_MARCIANO",
         "Invasor Marciano",
         "A Terra Vermelha",
         "Invasão Através das Eras",
         "no interior de Minas Gerais",
         {"Fazendeiro Armado", "Cientista Teimosa", "Padre Corajoso", "Soldado Raso", "Tenente Aviadora",
          "Radioamador Zé", "Caçador de Óvnis", "Coronel Varginha", "Professora Lúcia", "A Resistência"}},
        {"O_BISPO",
         "O Bispo",
         "",
         "A Luz das Eras",
         "nas igrejas de Ouro Preto",
         {"Herege Ambrósio", "Beata Possessa", "Frade Renegado", "Sombra do Campanário",
          "Inquisidora Cândida", "Ladrão de Relíquias", "Demônio do Adro", "Cônego Corrupto", "Anjo Caído",
          "O Antipapa"}},
        {"SOBERANO_DOS_ESPOROS",
         "Soberano dos Esporos",
         "",
         "O Micélio do Tempo",
         "nas cavernas de Peruaçu",
         {"Micologista Ana", "Colônia Rival", "Lagarta Rainha", "Fungo Errante", "Lavrador do Vale",
          "Besouro Blindado", "Incendiária Rosa", "Bolor Ancestral", "Caçadora de Esporos",
          "A Primeira Colônia"}},
        {"O_ALQUIMISTA",
         "O Alquimista",
         "",
         "A Grande Obra",
         "nos laboratórios de Diamantina",
         {"Boticário Rival", "Homúnculo Fugido", "Salamandra Viva", "Ourives Invejoso", "Inquisidor Mendes",
          "Golem de Chumbo", "Destiladora Maria", "Fantasma de Flamel", "Mercúrio Vivo", "A Pedra Rebelde"}},
        {"ANHANGA",
         "Anhangá",
         "",
         "Guardiões das Eras",
         "na Serra do Mar",
         {"Lenhador Ganancioso", "Caçador de Veados", "Curupira Zangado", "Boitatá Furioso",
          "Grileiro Osório", "Caipora Ferida", "Madeireira Faminta", "Incendiário", "Saci Trapaceiro",
          "O Fogo Sem Fim"}},
        {"CIPRIANO",
         "Cipriano",
         "",
         "O Livro das Eras",
         "nas encruzilhadas de Minas",
         {"Bruxa de Évora", "Corvo Mensageiro", "Padre Exorcista", "Diabo Coxo", "Cartomante Rival",
          "Invocador Cego", "Alma Penada", "Sombra do Grimório", "Feiticeira do Mar", "O Autor do Livro"}},
        {"CALISTO",
         "Calisto",
         "",
         "As Estrelas Antigas",
         "no céu do Planalto Central",
         {"Caçador Órion", "Ninfa Ciumenta", "Cometa Errante", "Loba da Lua", "Astrólogo Cego",
          "Serpente Celeste", "Gigante Estelar", "Eclipse", "Arqueira Rival", "A Deusa Ferida"}},
        {"TIBIRICA",
         "Tibiriçá",
         "",
         "A Aldeia Eterna",
         "nos campos de Piratininga",
         {"Bandeirante Cruel", "Guerreiro Tamoio", "Pajé Rival", "Capitão Mor", "Caçadora Guaianá",
          "Jesuíta Severo", "Tropeiro Traiçoeiro", "Feitor Amaro", "Cacique Inimigo", "O Conquistador"}},
        {"NECROMANTE", "Necromante", "", "", "na necrópole de Paracatu", {}},
    };
}

// A special rule as three texts. All of them are copied into the stage, the tip under the key
// counterplay_tip.
struct Modifier {
    const char* name;
    const char* description;
    const char* tip;
};
// Dealt in this order, one per stage, across all campaigns. Adding, removing or moving an entry
// therefore changes the rule of many stages, not just one.
const Modifier MODIFIERS[] = {
    {"Terreno Hostil", "Todos os lacaios entram com -1 de Vida.",
     "Prefira lacaios resistentes e cartas que concedem Vida."},
    {"Maré de Mana", "O inimigo começa com 1 de Mana extra a cada turno ímpar.",
     "Segure remoções baratas para os turnos pares do inimigo."},
    {"Névoa Densa", "Lacaios com Sombra não podem ser alvo de Magias.",
     "Leve efeitos de dano em área e Guardiões para segurar a pressão."},
    {"Fúria do Chefe", "O lacaio mais forte do inimigo tem Ataque Duplo.",
     "Guarde uma remoção de alvo único para o maior lacaio inimigo."},
    {"Solo Sagrado", "Curas restauram 1 de Vida a mais.", "Aproveite a cura extra com lacaios de Drenar."},
    {"Ventos Cortantes", "No fim de cada turno, todos os lacaios sofrem 1 de dano.",
     "Evite lacaios de 1 de Vida; prefira Corpo Fechado."},
    {"Ouro Amaldiçoado", "Ouros saqueados custam 1 a mais.", "Não dependa de Ouro; foque no tabuleiro."},
    {"Relógio Parado", "Contagens Regressivas avançam um turno mais devagar.",
     "Troque efeitos temporais por cartas de efeito imediato."},
    {"Sangue Fervente", "Lacaios aliados ganham +1 de Ataque ao sofrer dano.",
     "Ataque com lacaios de muita Vida para transformar dano em força."},
    {"Escuridão Total", "Cartas na mão do inimigo ficam ocultas até serem jogadas.",
     "Mantenha respostas flexíveis para qualquer ameaça."},
    {"Muralha Viva", "O inimigo começa com um Guardião 0/5 em campo.",
     "Leve Peçonha ou Silêncio para atravessar a muralha."},
    {"Chuva de Meteoros", "No início do turno do inimigo, 2 de dano atingem um lacaio aleatório seu.",
     "Espalhe o tabuleiro com vários lacaios pequenos."},
    {"Pacto Sombrio", "O inimigo drena 1 de Vida sempre que um lacaio seu morre.",
     "Prefira trocas eficientes e evite perder lacaios à toa."},
    {"Eco Ancestral", "Efeitos de Eco ativam duas vezes para os dois jogadores.",
     "Leve lacaios com Eco e Silêncio para negar os do inimigo."},
    {"Bênção Roubada", "O inimigo começa com a Bênção do seu Orixá ativa.",
     "Vença rápido, antes que a bênção inimiga faça diferença."},
    {"Fenda Temporal", "A cada 3 turnos, ambos os jogadores compram 1 carta extra.",
     "Leve cartas caras: a compra extra paga o investimento."},
};

// Indexed by act - 1. The stage title takes the first two words, such as "Ato II", so each entry
// must begin with the word and its numeral set off by spaces. The narrative of season 2 uses the
// whole text.
const char* ACT_TITLES[] = {"Ato I · O Chamado", "Ato II · A Travessia", "Ato III · A Provação",
                            "Ato IV · A Convergência"};

// One name for each stage of season 1; season 2 runs through the ten twice. Stages 1 and 11 share
// a name but their titles differ: "1. Primeiros Passos (Ato I)" and "11. Primeiros Passos (Ato
// III)".
const char* STAGE_NAMES[] = {"Primeiros Passos", "A Trilha Estreita", "Sombras no Caminho",
                             "O Primeiro Duelo", "A Emboscada",       "Ecos do Passado",
                             "A Ponte Partida",  "O Cerco",           "Véspera da Batalha",
                             "O Confronto Final"};

} // namespace

// Returns 80 stages of season 1 followed by 300 of season 2. The cards serve just for the fallback
// portraits, so the catalogue must already hold the class minions when this is called.
QJsonArray gen_campaign_stages(const QList<GenCard>& cards) {
    // Indexed by n % 7 for season 2 stages from act 2 on whose number divides by 3. Stages 6, 9,
    // 12, 15 and 18 thus get orixa_oxossi, orixa_iansa, orixa_exu, orixa_xango and
    // orixa_nana_buruque, the same for every class. The other stages store an empty id.
    static const char* s2_patrons[] = {"orixa_ogum",         "orixa_xango", "orixa_iansa", "orixa_obaluaie",
                                       "orixa_nana_buruque", "orixa_exu",   "orixa_oxossi"};
    // The portrait a stage falls back to: the picture of the class's first collectible minion.
    QHash<QString, QString> fallback;
    for (const GenCard& c : cards) {
        // The contains test keeps the first match, so the order of the cards decides the portrait.
        // Tokens, spells and hero cards are filtered out. A class with no match ends up with an
        // empty fallback_art_key.
        if (c.collectible && c.card_type == u"MINION" && !fallback.contains(c.hero_class)) {
            fallback.insert(c.hero_class, c.id);
        }
    }
    QJsonArray stages;
    const QList<Campaign> list = campaigns();
    // Declared outside the loops so that the sequence runs on from class to class. With sixteen
    // modifiers and ten stages each, the first class starts season 1 at modifier 0 and the second
    // at modifier 10.
    int modifier_turn = 0;
    for (int season = 1; season <= 2; ++season) {
        for (const Campaign& campaign : list) {
            const char* title = season == 1 ? campaign.season1_title : campaign.season2_title;
            // Tests for an empty title. A skipped campaign uses up no modifiers, so it leaves the
            // deal for the next class unchanged.
            if (!*title) {
                continue;
            }
            const QString cls = campaign.hero_class;
            // The lower-case key becomes part of the stage ids, the portrait paths and the mission
            // card id, so renaming a class key changes all three.
            const QString lower = cls.toLower();
            const int count = season == 1 ? 10 : 20;
            for (int n = 1; n <= count; ++n) {
                // Integer division groups season 2 by fives: stages 1 to 5 are act 1, stage 6 is
                // act 2 and stage 20 is act 4. Season 1 has a single act.
                const int act = season == 1 ? 1 : (n - 1) / 5 + 1;
                // In season 2 the boss closes each act, at stages 5, 10, 15 and 20.
                const bool boss = season == 1 ? n == 10 : n % 5 == 0;
                // The second pass through the ten enemies gets a suffix: stage 13 takes index 2,
                // so the Chupacabra meets "Mula sem Cabeça das Eras" there.
                const QString enemy = campaign.enemies[(n - 1) % 10] +
                                      (season == 2 && n > 10 ? QStringLiteral(" das Eras") : QString());
                const Modifier& modifier = MODIFIERS[modifier_turn++ % std::size(MODIFIERS)];
                const QString stage_name = QString::fromUtf8(STAGE_NAMES[(n - 1) % 10]);
                // The arg calls are chained, so each one also scans text already inserted. A stage
                // name or act title must not contain a percent sign followed by a digit.
                const QString stage_title =
                    season == 1 ? QStringLiteral("%1. %2").arg(n).arg(stage_name)
                                : QStringLiteral("%1. %2 (%3)")
                                      .arg(n)
                                      .arg(stage_name)
                                      .arg(QString::fromUtf8(ACT_TITLES[act - 1]).section(u' ', 0, 1));
                const QString hero = QString::fromUtf8(campaign.hero_name);
                const QString place = QString::fromUtf8(campaign.place);
                // Season 1 opens with the place, so its first letter is raised: "no sertão do
                // Cariri" becomes "No sertão do Cariri". Season 2 has it in mid-sentence and
                // leaves it alone. The season 2 boss text carries its own leading space because %5
                // follows the full stop directly; this way other stages end without a stray space.
                const QString narrative =
                    season == 1
                        ? QString::fromUtf8("%1, %2 encontra %3. %4")
                              .arg(place.left(1).toUpper() + place.mid(1), hero, enemy,
                                   boss ? QString::fromUtf8("É a hora de pôr fim a esta história.")
                                        : QString::fromUtf8("Cada vitória aproxima o herói de suas origens."))
                        : QString::fromUtf8(
                              "%1: as eras se misturam %2, e %3 precisa vencer %4 para manter a "
                              "linha do tempo inteira.%5")
                              .arg(QString::fromUtf8(ACT_TITLES[act - 1]), place, hero, enemy,
                                   boss ? QString::fromUtf8(" Um guardião de era barra o caminho.")
                                        : QString());
                // Season 1 pays 25 to 70 gold with no extra for the boss. In season 2 the boss
                // adds 50: stage 5 pays 40 + 25 + 50 = 115, stage 6 drops to 70 and stage 20 pays
                // 190.
                const int gold = season == 1 ? 20 + n * 5 : 40 + n * 5 + (boss ? 50 : 0);
                const int xp = season == 1 ? 30 + n * 10 : 60 + n * 10;
                QJsonObject reward{{"gold", gold}, {"xp", xp}};
                QString summary = QStringLiteral("%1 de Ouro · %2 XP").arg(gold).arg(xp);
                if (boss) {
                    // Each season 2 boss grants a title of its own, since the act number is part
                    // of it: "Seu Chupacabra das Eras · Ato 2" comes from stage 10.
                    const QString title_reward =
                        season == 1 ? QString::fromUtf8("Lenda de %1").arg(hero)
                                    : QString::fromUtf8("%1 das Eras · Ato %2").arg(hero).arg(act);
                    reward.insert("unlocked_title", title_reward);
                    summary += QString::fromUtf8(" · Título: %1").arg(title_reward);
                }
                // Stage 20 is also a boss, so its reward holds both the title and the card, and
                // the summary names them in that order. The card id is built from the class key
                // and is not looked up in cards.
                if (season == 2 && n == 20) {
                    reward.insert("unlocked_card_id", "s2_missao_" + lower);
                    summary += QString::fromUtf8(" · Missão Lendária da classe");
                }
                // Inserted last because the object stores the text as it stands; parts added to
                // summary afterwards would be missing.
                reward.insert("summary", summary);

                // A sheet holds ten frames. Season 1 needs one per class and season 2 two, with
                // the frame number starting over: stage 11 is frame 0 of the second sheet.
                const QString sheet =
                    season == 1
                        ? QStringLiteral("assets/art/story/s1_%1.png").arg(lower)
                        : QStringLiteral("assets/art/story/s2_%1_%2.png").arg(lower).arg(n <= 10 ? 1 : 2);
                // Ids pad the stage number to two digits, as in story_chupacabra_01, so they sort
                // in stage order. Enemy health starts at 30, plus 10 for a boss, plus n in season
                // 1 or five per act in season 2: the last stages have 30 + 10 + 10 = 50 and 30 +
                // 10 + 20 = 60. Starting mana is 1 from stage 8 on in season 1, and 0 to 3 by act
                // in season 2.
                QJsonObject stage{
                    {"id", season == 1
                               ? QStringLiteral("story_%1_%2").arg(lower).arg(n, 2, 10, QChar(u'0'))
                               : QStringLiteral("story_s2_%1_%2").arg(lower).arg(n, 2, 10, QChar(u'0'))},
                    {"season", season},
                    {"hero_class", cls},
                    {"stage_number", n},
                    {"act", act},
                    {"campaign_title", QString::fromUtf8(title)},
                    {"title", stage_title},
                    {"is_boss", boss},
                    {"enemy_name", enemy},
                    {"enemy_health", 30 + (boss ? 10 : 0) + (season == 2 ? act * 5 : n)},
                    {"enemy_starting_mana", season == 1 ? (n >= 8 ? 1 : 0) : (act - 1)},
                    {"enemy_orixa_id", season == 2 && act >= 2 && n % 3 == 0
                                           ? QString::fromLatin1(s2_patrons[n % 7])
                                           : QString()},
                    {"enemy_conde_quest", season == 2 && n == 20},
                    {"modifier_name", QString::fromUtf8(modifier.name)},
                    {"modifier_description", QString::fromUtf8(modifier.description)},
                    {"narrative", narrative},
                    {"counterplay_tip", QString::fromUtf8(modifier.tip)},
                    {"reward", reward},
                    {"portrait_sheet", sheet},
                    {"portrait_frame", (n - 1) % 10},
                    {"fallback_art_key", fallback.value(cls)},
                };
                stages.append(stage);
            }
        }
    }
    return stages;
}
