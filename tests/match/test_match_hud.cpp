#include "match_rig.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/element_templates.h"
#include "platform/scene/text_element.h"
#include "support/test_registry.h"
#include "ui/board/arena/armor_shield.h"
#include "ui/board/arena/counter_tag.h"
#include "ui/board/arena/hero_niche.h"
#include "ui/board/arena/objective_panel.h"
#include "ui/board/arena/pill_bar.h"
#include "ui/board/arena/ribbon.h"
#include "ui/board/arena/stat_gem.h"
#include "ui/board/class_tracker.h"
#include "ui/board/hero_power/hero_power_button.h"
#include "ui/board/token/board_minion.h"

#include <QJsonArray>
#include <QTest>

using vd::test::MatchRig;

namespace {

// The order is the player index: entry 0 is the side shown as the viewer's own in these tests,
// entry 1 the opponent. An empty object for a side puts no values of its own into the state.
QJsonObject players(const QJsonObject& me, const QJsonObject& opp) {
    return {{"players", QJsonArray{me, opp}}};
}

// A board row of `count` sailors, uids `prefix` 0 to count - 1.
QJsonArray row(const QString& prefix, int count) {
    QJsonArray minions;
    for (int i = 0; i < count; ++i) {
        // The uid is the one field that differs between minions, so row("p", 5) gives p0 to p4.
        // The two sides use the prefixes p and e, which keeps uids apart across the whole board.
        minions.append(QJsonObject{{"uid", prefix + QString::number(i)},
                                   {"card_id", "neutro_marujo_da_baia_de_todos_os_santos"},
                                   {"name", "Marujo da Baía de Todos os Santos"},
                                   {"card_type", "MINION"},
                                   {"attack", 3},
                                   {"health", 2},
                                   {"max_health", 2}});
    }
    return minions;
}

// Five minions a row.
QJsonObject ordinary() {
    return players({{"board", row("p", 5)}}, {{"board", row("e", 5)}});
}

// Both sides armed, armoured and counting, seven minions a row, ten cards in the opponent's hand.
QJsonObject crowded() {
    // Shared by both sides, so the two halves of the screen carry the same load. Two counters and
    // one weapon on a side lead to the three visible tags that the layout test expects there.
    const QJsonObject side{
        {"hero_class", "NECROMANTE"}, {"weapon_name", "Peixeira"},
        {"weapon_attack", 3},         {"weapon_durability", 2},
        {"hero_attack", 3},           {"hero_armor", 4},
        {"secrets_count", 2},         {"counters", QJsonObject{{"NEC_DEATHS", 7}, {"PRESSAGIO", 2}}}};
    // Both sides start as copies of the same record, and insert changes the copy alone. The hand
    // count goes to the opponent's copy, since that is the row of card backs being filled.
    QJsonObject own = side;
    own.insert("board", row("p", 7));
    QJsonObject opp = side;
    opp.insert("hand_count", 10);
    opp.insert("board", row("e", 7));
    return players(own, opp);
}

// Scripted readouts by "<template><Enemy?>:<kind>", shared by every tracker of the test.
QHash<QString, TrackerReadout>& scripted() {
    // Built on first use and kept until the program ends. The reference lets a test write what
    // trackers read later, and it also means that entries outlive a test unless they are cleared.
    static QHash<QString, TrackerReadout> readouts;
    return readouts;
}

// Replaces a real tracker under its template name. It holds no data of its own: one class serves
// the seven templates, and the element's name decides which script an instance reads.
class ScriptedTracker : public ClassTracker {
    Q_OBJECT
public:
    TrackerReadout get_readout(const QString& kind) const override {
        // With the name CondeQuestControllerEnemy and the kind ORIXA the key is
        // "CondeQuestControllerEnemy:ORIXA". An empty kind leaves the colon at the end, as in
        // "TurnTimerController:". A key without a script gives a default-constructed readout.
        return scripted().value(name() + u':' + kind);
    }
};

// Used for registering and for unregistering, so one list keeps the two in step. A tracker whose
// readouts are to be scripted has to be named here.
const QStringList TRACKERS{"CondeQuestController", "MyceliumNetworkController", "OxumareMagicController",
                           "TurnTimerController",  "IncubateQuestController",   "AlchemyElixirController",
                           "PirateFleetController"};

struct ScriptedTrackers {
    ScriptedTrackers() {
        // Clearing here drops scripts left from before, but it also means that readouts inserted
        // ahead of this object are lost.
        scripted().clear();
        for (const QString& name : TRACKERS) {
            // The factory captures nothing, not even the name; instances are told apart later
            // through name().
            ElementTemplates::instance().register_template(name, [] { return new ScriptedTracker(); });
        }
    }
    ~ScriptedTrackers() {
        for (const QString& name : TRACKERS) {
            ElementTemplates::instance().unregister_template(name);
        }
        scripted().clear();
    }
};

// The defaults describe a readout with a badge and no progress bar. Value and maximum are separate
// from the bar flag, so a case can carry 2 of 6 and still ask for no bar.
TrackerReadout readout(const QString& title, const QString& badge, int value = 0, int maximum = 0,
                       bool bar = false) {
    TrackerReadout made;
    made.shown = true;
    made.title = title;
    made.badge = badge;
    made.bar_value = value;
    made.bar_max = maximum;
    made.bar_shown = bar;
    // Fixed texts for the secondary line and the tooltip, so the expected details can show which
    // of the two a panel takes over and in what order.
    made.sub = QStringLiteral("sub");
    made.tooltip = QStringLiteral("dica");
    return made;
}

// mapRect returns the upright rectangle around the transformed one, so scaled elements are
// measured as displayed. The result is in the board's units, before the tree's content scale is
// applied.
QRectF screen_rect(const Element* element) {
    return element->global_transform().mapRect(element->rect());
}

// Every shown text of a block is at least `least` pixels tall on the screen.
void check_fonts(const Element* block, qreal least) {
    // Walks the children and their descendants, but not the block itself. A hidden child is
    // skipped together with everything below it.
    for (const Element* child : block->children()) {
        if (!child->is_visible()) {
            continue;
        }
        // Stays null for a child that is neither a Label nor a TextElement. Such a child is not
        // measured, yet its own children still are.
        const TextStyle* style = nullptr;
        QString text;
        if (const auto* label = qobject_cast<const Label*>(child)) {
            style = &label->style();
            text = label->text();
        } else if (const auto* element = qobject_cast<const TextElement*>(child)) {
            style = &element->style();
            text = element->text();
        }
        if (style && !text.trimmed().isEmpty()) {
            // Qt reports a pixel size of -1 for a font that was set in points. In that case the
            // point size is used as the number of pixels.
            const qreal pixels =
                style->font.pixelSize() > 0 ? style->font.pixelSize() : style->font.pointSizeF();
            // The font size is multiplied by the vertical scale gathered from the ancestors: a 20
            // pixel font under a scale of 0.75 counts as 15, enough for a least of 15 and too
            // small for 20. The 0.01 absorbs rounding.
            QVERIFY2(pixels * std::abs(child->global_scale().y()) >= least - 0.01,
                     qPrintable(block->name() + u'/' + child->path_from(block) + QStringLiteral(": ") + text +
                                QStringLiteral(" at %1").arg(pixels * std::abs(child->global_scale().y()))));
        }
        check_fonts(child, least);
        // A failed QVERIFY2 returns from the function it stands in and no further. Without this
        // check the outer levels of the recursion would go on after a failure deeper down.
        if (QTest::currentTestFailed()) {
            return;
        }
    }
}

} // namespace

// Lets readouts travel through the QVariant-based columns of the test data. The macro has to stand
// at global scope, which is why it comes after the unnamed namespace has closed.
Q_DECLARE_METATYPE(TrackerReadout)

class TestMatchHud : public QObject {
    Q_OBJECT

private slots:
    void the_hud_fits_the_screen_data() {
        QTest::addColumn<QSizeF>("viewport");
        QTest::addColumn<bool>("phone");
        QTest::addColumn<bool>("full");
        // The small windows show the whole screen scaled down.
        const QList<std::tuple<QSizeF, bool>> sizes{
            {{1920, 1080}, false}, {{2560, 1080}, false}, {{1280, 720}, false},
            {{1366, 768}, false},  {{1920, 1080}, true},  {{2280, 1080}, true},
            {{2400, 1080}, true},  {{1920, 1440}, true},  {{1280, 720}, true}};
        // Nine sizes times two loads make 18 rows. 1920x1080 and 1280x720 occur once for each kind
        // of device, so the device is part of the row name to keep the names distinct.
        for (const auto& [viewport, phone] : sizes) {
            for (const bool full : {false, true}) {
                QTest::addRow("%dx%d %s %s", int(viewport.width()), int(viewport.height()),
                              phone ? "phone" : "pc", full ? "crowded" : "ordinary")
                    << viewport << phone << full;
            }
        }
    }
    void the_hud_fits_the_screen() {
        QFETCH(QSizeF, viewport);
        QFETCH(bool, phone);
        QFETCH(bool, full);
        ScriptedTrackers trackers;
        QJsonObject state = full ? crowded() : ordinary();
        if (full) {
            // A patron on both sides and a story match's rule.
            scripted().insert("CondeQuestController:ORIXA", readout("PATRONO: OXUM", "ATIVA", 1, 2, true));
            scripted().insert("CondeQuestControllerEnemy:ORIXA",
                              readout("PATRONO: XANGÔ", "ATIVA", 2, 2, true));
            state.insert("story_stage",
                         QJsonObject{{"stage_id", "c1_3"},
                                     {"title", "A Mata Escura"},
                                     {"is_boss", true},
                                     {"enemy_name", "Curupira"},
                                     {"modifier_name", "Névoa"},
                                     {"modifier_description", "Os lacaios inimigos entram com +1 de Vida."}});
        }
        // The state and the scripts are complete before the board is entered, so what it builds
        // from them is already there when the measuring starts.
        MatchRig match(viewport, phone);
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"), state);
        match.run_for(2.0); // the tokens' entrance ends

        // Collects the elements that must not touch one another: whatever joins this list is later
        // tested against the screen's edges, the minions and the other entries.
        QList<Element*> blocks;
        for (Element* block : std::initializer_list<Element*>{
                 board->_match_menu_btn, board->_room_chip, board->_enemy_hand_row, board->_enemy_hero_btn,
                 board->_player_hero_btn, board->_enemy_info_panel, board->_mana_panel, board->_deck_panel,
                 board->_end_turn_btn, board->_timer_row}) {
            blocks << block;
        }
        for (HeroPowerButton* medallion : {board->_enemy_hero_power_btn, board->_player_hero_power_btn}) {
            // The medallions depend on a template and can be null. A board without them is still
            // checked for the rest of its layout.
            if (medallion) {
                blocks << medallion;
            }
        }
        // Just the visible tags take part, because hidden ones keep a rectangle that would give
        // false overlaps.
        const QList<CounterTag*> own = board->_visible_tags(board->_player_tags, board->_player_weapon_tag);
        const QList<CounterTag*> enemy = board->_visible_tags(board->_enemy_tags, board->_enemy_weapon_tag);
        for (CounterTag* tag : own + enemy) {
            blocks << tag;
        }
        for (Element* panel : std::initializer_list<Element*>{
                 board->_story_rule_banner, board->_objective_panels.value(QStringLiteral("orixa_p")),
                 board->_objective_panels.value(QStringLiteral("orixa_e"))}) {
            // Checks both directions: the banner and the two patron panels are up in the crowded
            // run and hidden in the ordinary one. Only when shown do they count as blocks.
            QCOMPARE(panel->is_visible(), full);
            if (full) {
                blocks << panel;
            }
        }
        if (full) {
            // The rule's wrapped text fits its banner.
            const Label* rule = board->_story_rule_lbl;
            // The minimum height is what the text needs after wrapping. Half a unit is allowed for
            // rounding.
            QVERIFY(rule->minimum_size().height() <= rule->size().height() + 0.5);
            QCOMPARE(own.size(), 3);
            QCOMPARE(enemy.size(), 3);
            QCOMPARE(board->_enemy_hand_row->children().size(), 10);
            QVERIFY(board->_player_atk_gem->is_visible() && board->_enemy_atk_gem->is_visible());
        }
        // The screen's own units: the window's size, or 1920 × 1080 shown scaled down to fit.
        const qreal scale = match.host.tree().content_scale();
        // The screen shrinks to fit but does not grow. 1280x720 gives 720 / 1080, about 0.667;
        // 1366x768 gives the smaller of 0.7115 and 0.7111; 2560x1080 and 1920x1440 stay at 1.
        QCOMPARE(scale, std::min({1.0, viewport.width() / 1920, viewport.height() / 1080}));
        // Two frames of reference: the first is in the board's units and takes rectangles from
        // screen_rect directly, the second is in window pixels and needs them multiplied by the
        // content scale first.
        const QRectF screen(QPointF(0, 0), board->size());
        const QRectF window(QPointF(0, 0), viewport);
        for (Element* own_part : std::initializer_list<Element*>{
                 board->_player_hero_btn, board->_player_hand_container, board->_end_turn_btn}) {
            const QRectF shown = QTransform::fromScale(scale, scale).mapRect(screen_rect(own_part));
            QVERIFY2(window.contains(shown), qPrintable(own_part->name()));
        }
        QList<QRectF> tokens;
        for (const QPointer<BoardMinion>& token : board->_board_tokens) {
            // The list holds QPointers, which turn null when a token is destroyed, so each one is
            // tested before it is measured.
            if (token && token->is_visible_in_tree()) {
                tokens << screen_rect(token);
            }
        }
        // Seven or five minions on each of two rows. A wrong count means that tokens are missing
        // or hidden, and the overlap checks below would then pass without having tested them.
        QCOMPARE(tokens.size(), full ? 14 : 10);
        for (int i = 0; i < blocks.size(); ++i) {
            const QRectF a = screen_rect(blocks[i]);
            // The texts of the blocks, but not the card backs' crest, a glyph drawn as ornament.
            if (!qobject_cast<HeroPowerButton*>(blocks[i]) && blocks[i] != board->_enemy_hand_row) {
                check_fonts(blocks[i], phone ? 20 : 15);
            }
            for (const QRectF& token : tokens) {
                // QRectF does not count rectangles that merely share an edge as intersecting, so a
                // block may sit flush against a token.
                QVERIFY2(!a.intersects(token),
                         qPrintable(blocks[i]->name() + QStringLiteral(" over a token")));
            }
            // A shared edge counts as inside here, while a block without width or height fails,
            // because QRectF holds that an empty rectangle is contained in nothing.
            QVERIFY2(
                screen.contains(a),
                qPrintable(
                    blocks[i]->name() +
                    QStringLiteral(" %1,%2 %3x%4").arg(a.x()).arg(a.y()).arg(a.width()).arg(a.height())));
            // Starting at i + 1 tests each pair once and keeps a block from being compared with
            // itself. With both medallions the crowded run has 21 blocks, which makes 210 pairs.
            for (int j = i + 1; j < blocks.size(); ++j) {
                const QRectF b = screen_rect(blocks[j]);
                QVERIFY2(!a.intersects(b),
                         qPrintable(blocks[i]->name() + QStringLiteral(" / ") + blocks[j]->name()));
            }
        }
        // Gems, shields and the ribbon stay on the screen, off the tags and the enemy hand, and the
        // gems clear the medallions' discs.
        QList<Element*> covered{board->_enemy_hand_row};
        for (CounterTag* tag : own + enemy) {
            covered << tag;
        }
        for (Element* small : std::initializer_list<Element*>{
                 board->_player_hp_gem, board->_player_atk_gem, board->_enemy_hp_gem, board->_enemy_atk_gem,
                 board->_player_armor_shield, board->_enemy_armor_shield, board->_enemy_ribbon}) {
            // These ornaments depend on the state, so a hidden one is passed over. They are kept
            // out of the block list because they may lie over the portraits they belong to.
            if (!small->is_visible_in_tree()) {
                continue;
            }
            const QRectF a = screen_rect(small);
            QVERIFY2(screen.contains(a), qPrintable(small->name()));
            for (Element* other : covered) {
                QVERIFY2(!a.intersects(screen_rect(other)),
                         qPrintable(small->name() + QStringLiteral(" / ") + other->name()));
            }
            // Shields and the ribbon are done at this point; the distance to the medallions is
            // asked of the gems alone.
            if (!qobject_cast<StatGem*>(small)) {
                continue;
            }
            for (HeroPowerButton* medallion : {board->_enemy_hero_power_btn, board->_player_hero_power_btn}) {
                if (medallion) {
                    const QRectF disc = screen_rect(medallion);
                    const qreal apart = QLineF(a.center(), disc.center()).length();
                    // Treats gem and medallion as circles, so the empty corners of their squares
                    // may overlap. A 40 unit gem beside a 100 unit medallion needs its centre at
                    // least 20 + 46 = 66 units away.
                    const qreal needed =
                        std::min(a.width(), a.height()) / 2 + 0.46 * std::min(disc.width(), disc.height());
                    QVERIFY2(apart >= needed,
                             qPrintable(small->name() + QStringLiteral(" in ") + medallion->name()));
                }
            }
        }
        // The top of the own hand is the lower limit for the own tags and the base of the touch
        // checks at the end.
        const qreal hand_top = screen_rect(board->_player_hand_container).top();
        for (CounterTag* tag : own) {
            QVERIFY(screen_rect(tag).bottom() <= hand_top);
        }
        // Pairs each attack gem with the tags of its own side. Where the gem is shown, its tags
        // have to end at least 8 units to the left of it; the 0.01 covers rounding.
        for (const auto& [gem, tags] :
             {std::pair{board->_player_atk_gem, own}, std::pair{board->_enemy_atk_gem, enemy}}) {
            if (gem->is_visible()) {
                for (CounterTag* tag : tags) {
                    QVERIFY(screen_rect(tag).right() <= screen_rect(gem).left() - 8 + 0.01);
                }
            }
        }
        // The niche gives up touches at the hand's touch line.
        QVERIFY(board->_player_hero_btn->input_limit_global_y <= hand_top - 14 + 0.01);
        HeroNiche* niche = board->_player_hero_btn;
        const qreal niche_x = screen_rect(niche).center().x();
        // has_point takes local coordinates, hence the conversion. A point 4 units below the
        // hand's top has to be refused, while one 30 units below the niche's own top is still
        // accepted.
        QVERIFY(!niche->has_point(niche->to_local(QPointF(niche_x, hand_top + 4))));
        QVERIFY(niche->has_point(niche->to_local(QPointF(niche_x, screen_rect(niche).top() + 30))));
    }

    // The source is the key of the script and the key names the panel that should react. The shown
    // text joins title, bar value and line with upright strokes, so an empty part between two
    // strokes stands for something hidden.
    void the_mirror_copies_each_readout_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<TrackerReadout>("given");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QString>("detail");
        QTest::newRow("count unlocked")
            << "CondeQuestController:CONDE" << readout("SELO PRONTO: O CONDE", "DESTRAVADA", 3, 3, true)
            << "conde_p"
            << "Selo Pronto · O Conde|Destravada|" << 1.0 << "dica";
        QTest::newRow("enemy patron")
            << "CondeQuestControllerEnemy:ORIXA" << readout("PATRONO: OXUM", "ATIVA", 1, 2, true) << "orixa_e"
            << "Patrono Oxum|Ativa|" << 0.5 << "dica";
        // The line puts the badge into the singular and in lower case, whereas the detail keeps it
        // as the tracker wrote it.
        QTest::newRow("one parasited")
            << "MyceliumNetworkController:" << readout("REDE", "1 Parasitados") << "mycelium_p"
            << "Rede||1 parasitado" << 0.0 << "Seu objetivo · 1 Parasitados\nsub\ndica";
        // The badge holds no ratio, so it lands on the line instead of the bar. The detail leaves
        // out the tooltip here, unlike the parasite case above.
        QTest::newRow("iroko in hand")
            << "TurnTimerControllerEnemy:" << readout("⏳ RITUAL DE IROKÔ", "IROKÔ NA MÃO") << "iroko_e"
            << "Ritual de Irokô||Irokô na mão" << 0.0
            << "Objetivo do oponente\nRitual de Irokô · IROKÔ NA MÃO\nsub";
        QTest::newRow("iroko counting")
            << "TurnTimerController:" << readout("⏳ SELOS", "2 / 6", 2, 6, true) << "iroko_p"
            << "Selos|2/6|" << 1.0 / 3 << "Seu objetivo\nSelos · 2 / 6\nsub";
        // Same numbers as the case before, but without the bar flag: the ratio moves from the
        // bar's label to the line. The fraction is not compared in this case, since the bar row is
        // hidden.
        QTest::newRow("iroko ratio without bar")
            << "TurnTimerController:" << readout("SELOS", "2 / 6", 2, 6) << "iroko_p"
            << "Selos||2/6" << 1.0 / 3 << "Seu objetivo\nSelos · 2 / 6\nsub";
        // An empty title falls back to the panel's own. The two parts of the badge are joined by a
        // dot on the line and by line breaks in the detail.
        QTest::newRow("incubation") << "IncubateQuestController:" << readout("", "Ovo  |  Larva")
                                    << "incubate_p"
                                    << "Incubação||Ovo · Larva" << 0.0 << "Incubação\nOvo\nLarva";
        QTest::newRow("fleet") << "PirateFleetController:"
                               << readout("", QStringLiteral("\U0001F3F4\u200D\u2620\uFE0F Frota: 3/10"))
                               << "pirate_p"
                               << "Frota pirata||3/10" << 0.0
                               << QStringLiteral("\U0001F3F4\u200D\u2620\uFE0F Frota: 3/10");
    }
    void the_mirror_copies_each_readout() {
        QFETCH(QString, source);
        QFETCH(TrackerReadout, given);
        QFETCH(QString, key);
        QFETCH(QString, shown);
        QFETCH(double, fraction);
        QFETCH(QString, detail);
        ScriptedTrackers trackers;
        // The insert stands between the two objects on purpose: the table is cleared by the first
        // and read through the second.
        scripted().insert(source, given);
        MatchRig match;
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"));
        match.settle();
        ObjectivePanel* panel = board->_objective_panels.value(key);
        QVERIFY(panel->is_visible());
        // A hidden row or label counts as empty even if it still holds text from earlier, so the
        // comparison covers what a player can see.
        const QString value = panel->bar_row->is_visible() ? panel->value_label->text() : QString();
        const QString line = panel->line_label->is_visible() ? panel->line_label->text() : QString();
        QCOMPARE(panel->title_label->text() + u'|' + value + u'|' + line, shown);
        if (panel->bar_row->is_visible()) {
            QCOMPARE(panel->bar->ratio(), fraction);
        }
        QCOMPARE(board->_objective_detail(key), detail);
        // One script may light up one panel and no other; this catches a readout that reaches the
        // wrong side or the wrong class.
        for (const QString& other : board->_objective_panels.keys()) {
            QCOMPARE(board->_objective_panels.value(other)->is_visible(), other == key);
        }
        // The trackers serve as sources for the panels and stay hidden themselves. If one showed,
        // its content would appear twice.
        for (Element* tracker : board->children()) {
            if (qobject_cast<ClassTracker*>(tracker)) {
                QVERIFY(!tracker->is_visible());
            }
        }
        // The shown panel takes its column's slot.
        const qreal top = screen_rect(panel).top();
        // Keys ending in _e belong to the opponent's column, which starts at 190. The own column
        // is built from below: 1080 - 216 - 96 puts a panel's top at 768.
        QCOMPARE(top, key.endsWith(u"_e") ? 190.0 : 1080.0 - 216 - 96);
    }

    void ten_backs_in_a_narrow_row_overlap_more() {
        MatchRig match(QSizeF(1280, 720));
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"), crowded());
        match.settle();
        const qreal width = board->_enemy_hand_row->size().width();
        const qreal separation = board->_enemy_hand_row->separation();
        QVERIFY(separation >= -46);
        // Ten backs of 46 units with nine gaps must fit the row. At a width of 300 the separation
        // would have to be about -17.8 or lower. The second bound is the length with full overlap,
        // 46 units, for a row narrower than that.
        QVERIFY(10 * 46 + 9 * separation <= std::max<qreal>(width, 10 * 46 - 9 * 46));
    }

    void a_shown_objective_panel_ends_above_the_bottom() {
        MatchRig match;
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"));
        match.settle();
        Element* panel = board->_objective_node(QStringLiteral("pirate_p"));
        QVERIFY(panel);
        panel->show();
        Element* other = board->_objective_node(QStringLiteral("orixa_p"));
        other->show();
        // Showing a panel by hand does not place it. The layout is queued and takes effect in the
        // step that follows, so the positions are read after that.
        board->_queue_arena_layout();
        match.step();
        // The patron panel was shown last and still takes the lowest slot, ending at 864. The
        // pirate panel stacks above it and ends at 756, which is one panel of 96 and a gap of 12
        // higher.
        QCOMPARE(screen_rect(other).bottom(), 1080.0 - 216);
        QCOMPARE(screen_rect(panel).bottom(), 1080.0 - 216 - 96 - 12);
        QCOMPARE(screen_rect(panel).left(), 16.0);
    }

    void tips_keep_their_own_time_and_place() {
        MatchRig match;
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"));
        match.settle();
        // Text made of blanks and line breaks counts as empty and opens no tip.
        board->_show_info_tip(QStringLiteral("   \n "), QRectF(100, 100, 10, 10));
        QVERIFY(!board->_power_tip->is_visible());
        board->_show_info_tip(QStringLiteral("primeira"), QRectF(100, 100, 10, 10), 1.0);
        match.run_for(0.5);
        // Replaces the first tip halfway through its second. The new tip runs until 1.5, while the
        // old timer would end at 1.0; the checks at 1.2 and 1.7 lie on either side of the new end.
        board->_show_info_tip(QStringLiteral("segunda"), QRectF(1900, 1070, 10, 10), 1.0);
        const QRectF tip = screen_rect(board->_power_tip);
        // Near the right edge the tip goes to the left of its anchor with a gap of 12, so it ends
        // at 1888. Its lower edge is held 8 units above the bottom.
        QCOMPARE(tip.right(), 1900.0 - 12);
        QCOMPARE(tip.bottom(), 1080.0 - 8);
        match.run_for(0.7);
        QVERIFY(board->_power_tip->is_visible()); // the first tip's timer ran out
        match.run_for(0.5);
        QVERIFY(!board->_power_tip->is_visible());
        board->_show_info_tip(QStringLiteral("a direita"), QRectF(100, 0, 10, 10));
        // With room on the right the tip starts 12 units past the anchor's right edge, 110 + 12.
        // The anchor touches the top of the screen, so the tip is held at 8.
        QCOMPARE(screen_rect(board->_power_tip).left(), 122.0);
        QCOMPARE(screen_rect(board->_power_tip).top(), 8.0);
        // With the prompt banner up, a tip beside it goes under it instead of over its button.
        board->_show_prompt_banner(QStringLiteral("Escolha um alvo"));
        const QRectF banner = screen_rect(board->_prompt_banner_row);
        board->_show_info_tip(QStringLiteral("sobre a faixa"), QRectF(600, banner.center().y() - 5, 10, 10));
        QVERIFY(!screen_rect(board->_power_tip).intersects(banner));
        QVERIFY(screen_rect(board->_power_tip).top() >= banner.bottom());
    }

    void power_tips_data() {
        QTest::addColumn<QJsonObject>("player");
        QTest::addColumn<QString>("text");
        QTest::newRow("passive") << QJsonObject{{"hero_power_name", "Ginga"},
                                                {"hero_power_description", "Esquiva."},
                                                {"hero_power_type", "PASSIVE"}}
                                 << "Ginga  ·  Passiva\nEsquiva.";
        // Markup in a name has to appear as plain characters. The missing description leaves the
        // line break at the end of the text.
        QTest::newRow("active") << QJsonObject{{"hero_power_name", "<b>Tiro</b>"}, {"hero_power_cost", 2}}
                                << "<b>Tiro</b>  ·  2 de Mana\n";
        QTest::newRow("nameless") << QJsonObject{{"hero_power_cost", 2}} << "";
    }
    void power_tips() {
        QFETCH(QJsonObject, player);
        QFETCH(QString, text);
        MatchRig match;
        BattleBoard* board = match.enter_with(QStringLiteral("midgame"));
        match.settle();
        if (!board->_enemy_hero_power_btn) {
            QSKIP("no medallion template");
        }
        board->_show_power_tip(board->_enemy_hero_power_btn, player);
        // An empty expected text means that no tip may open, as for the power without a name.
        QCOMPARE(board->_power_tip->is_visible(), !text.isEmpty());
        if (!text.isEmpty()) {
            QCOMPARE(board->_power_tip_lbl->text(), text);
        }
    }

    void a_usable_own_medallion_shows_no_tip() {
        MatchRig match;
        BattleBoard* board =
            match.enter_with(QStringLiteral("midgame"), players({{"hero_power_name", "Ginga"}}, {}));
        match.settle();
        if (!board->_player_hero_power_btn) {
            QSKIP("no medallion template");
        }
        PointerEvent press;
        press.type = PointerEvent::Type::Press;
        press.button = Qt::LeftButton;
        board->_player_hero_power_btn->set_disabled(false);
        // Whether the power is used or passive comes from the snapshot, so the expectation is
        // worked out from the button instead of being fixed here.
        const bool usable =
            !board->_player_hero_power_btn->is_used() && !board->_player_hero_power_btn->is_passive();
        board->_on_power_button_input(&press, true);
        // The tip may not have been created at this point, so the pointer is tested first. A
        // usable power leaves the press to the power itself; after disabling, the same press has
        // to open the tip.
        QCOMPARE(board->_power_tip && board->_power_tip->is_visible(), !usable);
        board->_player_hero_power_btn->set_disabled(true);
        board->_on_power_button_input(&press, true);
        QVERIFY(board->_power_tip->is_visible());
    }

    void the_snapshot_plays_its_event_sounds() {
        MatchRig match;
        match.enter_with(QStringLiteral("midgame"));
        match.run_for(1.0); // the entering snapshot's own sounds
        // Drops what was recorded while entering, so the counts below belong to the delivered
        // snapshot alone.
        match.audio->clear();
        QJsonObject step = match.fixture(QStringLiteral("midgame"));
        // Two deaths in one snapshot are expected to share one sound. The damage has a null source
        // and still needs its hit sound, while the heal must not play a file with heal in its
        // name.
        step.insert(
            "recent_events",
            QJsonArray{
                QJsonObject{{"type", "DEATH"}}, QJsonObject{{"type", "DEATH"}},
                QJsonObject{{"type", "DRAW_CARD"}, {"value", 1}},
                QJsonObject{{"type", "DAMAGE"}, {"source_uid", QJsonValue::Null}, {"target_uid", "HERO_1"}},
                QJsonObject{{"type", "HEAL"}, {"source_uid", "e1"}, {"target_uid", "HERO_1"}}});
        match.deliver(QStringLiteral("STATE_UPDATE"), step);
        match.run_for(0.5);
        QStringList files;
        for (const auto& play : match.audio->plays()) {
            files << play.file;
        }
        // filter keeps the file names that contain the given text, so the folder and the ending of
        // a file do not matter.
        QCOMPARE(files.filter(u"death").size(), 1);
        QCOMPARE(files.filter(u"draw").size(), 1);
        QCOMPARE(files.filter(u"shot_hit").size(), 1);
        QCOMPARE(files.filter(u"heal").size(), 0);
    }
};

// The moc output is included below because the classes with Q_OBJECT are defined in this source
// file and not in a header.
VD_TEST(TestMatchHud)
#include "test_match_hud.moc"
