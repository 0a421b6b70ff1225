/*
 * Feeds match snapshots to a MatchHistoryPanel and checks how entries are grouped, filtered,
 * worded and refreshed. The helpers build entries whose detail text is "d" plus the sequence
 * number, then walk the list and read the texts back, so an expected order is simply a list such
 * as d3, d1, d2. A closed drawer stores what it gets and builds its list when it opens, so these
 * tests call toggle_history before reading the list. Clicks need a sized tree and a frame for the
 * layout first. The last test opens the drawer through the menu of a whole match board.
 */
#include "match/match_rig.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/scroll_box.h"
#include "support/screen_input.h"
#include "support/test_registry.h"
#include "ui/hud/match_history_panel.h"
#include "ui/hud/match_history_row.h"

#include <QJsonArray>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace vd::test;

namespace {

// Values in extra are inserted last and replace a default under the same key, which is how the
// board test swaps the short detail for a longer one. A player of -1 is written into the record,
// while -2 leaves the key out.
QJsonObject entry(int sequence, int action, int player, const QString& type, const QJsonObject& extra = {}) {
    QJsonObject out{{"sequence", sequence},
                    {"action", action},
                    {"turn", 2},
                    {"type", type},
                    {"detail", QStringLiteral("d%1").arg(sequence)}};
    if (player != -2) { // -2: no player at all
        out.insert("player", player);
    }
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        out.insert(it.key(), it.value());
    }
    return out;
}

QJsonObject snapshot(const QJsonArray& history, int viewer = 0, const QString& match_id = "m1") {
    return {{"match_id", match_id}, {"viewer_player_index", viewer}, {"match_history", history}};
}

// The walk goes depth first, so texts come out in list order. Rows hand over their own texts, and
// children queued for deletion are skipped, because a rebuilt group may still be attached until
// the next frame.
void collect_texts(Element* element, QStringList& into) {
    if (auto* label = qobject_cast<Label*>(element)) {
        into << label->text();
    }
    if (auto* row = qobject_cast<MatchHistoryRow*>(element)) {
        into << row->texts();
    }
    for (Element* child : element->children()) {
        if (!child->is_queued_for_deletion()) {
            collect_texts(child, into);
        }
    }
}

// Every text of the list in order: headings, headlines, names and details.
QStringList list_texts(MatchHistoryPanel& panel) {
    QStringList texts;
    collect_texts(panel.list(), texts);
    return texts;
}

QStringList headings(MatchHistoryPanel& panel) {
    QStringList out;
    for (const QString& text : list_texts(panel)) {
        if (text.startsWith("TURNO")) {
            out << text;
        }
    }
    return out;
}

// The detail texts ("d<sequence>") shown, in order: which entries are listed where.
QStringList details(MatchHistoryPanel& panel) {
    QStringList out;
    for (const QString& text : list_texts(panel)) {
        // The limit of four characters admits d1 to d999 and shuts out longer texts. A short name
        // beginning with a small d would be counted too, so test data should not contain one.
        if (text.size() <= 4 && text.startsWith('d')) {
            out << text;
        }
    }
    return out;
}

} // namespace

class TestMatchHistoryPanel : public QObject {
    Q_OBJECT

private slots:
    // QTest runs init before each test function and each data row, so no test inherits time from
    // the one before it.
    void init() { FrameClock::instance().reset(); }

    void groups_by_action_newest_first_data() {
        QTest::addColumn<QList<int>>("actions");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<int>("groups");
        QTest::newRow("7, 7, 8") << QList<int>{7, 7, 8} << QStringList{"d3", "d1", "d2"} << 2;
        // Groups run newest first but entries inside a group run oldest first. Entry 3 joins
        // action 7 here without lifting it above action 8, so the order is d2, then d1 and d3.
        QTest::newRow("7, 8, 7") << QList<int>{7, 8, 7} << QStringList{"d2", "d1", "d3"} << 2;
    }
    void groups_by_action_newest_first() {
        QFETCH(QList<int>, actions);
        QFETCH(QStringList, order);
        QFETCH(int, groups);
        SceneTree tree;
        auto* panel = new MatchHistoryPanel(tree.root());
        QJsonArray history;
        for (int i = 0; i < actions.size(); ++i) {
            history.append(entry(i + 1, actions[i], 0, "BUFF"));
        }
        panel->update_snapshot(snapshot(history));
        panel->toggle_history();
        QCOMPARE(details(*panel), order);
        QCOMPARE(headings(*panel).size(), groups);
        QCOMPARE(headings(*panel).first(), QStringLiteral("TURNO 2  ·  Você"));
    }

    void filters_follow_the_viewer_data() {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("all") << -1 << QStringList{"d4", "d3", "d2", "d1"};
        QTest::newRow("own") << 0 << QStringList{"d1"};
        QTest::newRow("opponent") << 1 << QStringList{"d2"};
    }
    void filters_follow_the_viewer() {
        QFETCH(int, filter);
        QFETCH(QStringList, shown);
        SceneTree tree;
        auto* panel = new MatchHistoryPanel(tree.root());
        // The viewer sits in seat 1, so filter 0 must show the entry of player 1 and filter 1 that
        // of player 0: the filters count from the viewer and not from the seat. Entries 3 and 4
        // belong to neither side and appear only under "all".
        const QJsonArray history{entry(1, 1, 1, "BUFF"), entry(2, 2, 0, "BUFF"), entry(3, 3, -1, "BUFF"),
                                 entry(4, 4, -2, "BUFF")};
        tree.set_size(QSizeF(1920, 1080));
        panel->update_snapshot(snapshot(history, 1));
        panel->toggle_history();
        // A frame has to pass before the click, since the button gets its place on the screen from
        // the layout.
        FrameClock::instance().step(0.016);
        click(tree, panel->filter_button(filter));
        QCOMPARE(panel->filter(), filter);
        QCOMPARE(details(*panel), shown);
        if (filter == -1) {
            // A group whose first entry names no player is headed as seat 0's: the opponent's here.
            QCOMPARE(headings(*panel).first(), QStringLiteral("TURNO 2  ·  Adversário"));
            QCOMPARE(headings(*panel).last(), QStringLiteral("TURNO 2  ·  Você"));
        }
    }

    void rows_read_what_happened() {
        SceneTree tree;
        auto* panel = new MatchHistoryPanel(tree.root());
        const QJsonObject own_minion{{"owner", 0}, {"name", "Saci <b>"}, {"card_id", "neutro_saci"}};
        const QJsonObject enemy_hero{{"owner", 1}, {"name", "Boitatá"}, {"is_hero", true}};
        // The three entries cover the fallbacks. A source that is not a record reads as "Campo",
        // an unknown type as "Efeito", and an owner of -1 gives a name without a side in front of
        // it. The "<b>" in the minion's name must come out as plain text and not as markup.
        const QJsonArray history{
            entry(1, 1, 0, "DAMAGE", {{"value", 3}, {"source", own_minion}, {"target", enemy_hero}}),
            entry(2, 2, 0, "HEAL", {{"value", 2}, {"source", "not a record"}}),
            entry(3, 3, 1, "NOT_A_TYPE", {{"source", QJsonObject{{"owner", -1}, {"name", "Chuva"}}}}),
        };
        panel->update_snapshot(snapshot(history));
        panel->toggle_history();
        const QStringList texts = list_texts(*panel);
        // Newest first: the unknown type, the heal (no detail), the damage (no detail).
        QCOMPARE(texts, (QStringList{"TURNO 2  ·  Adversário", "Efeito", "Chuva", "d3", "TURNO 2  ·  Você",
                                     QStringLiteral("Cura  +2"), "Campo", "TURNO 2  ·  Você",
                                     QStringLiteral("Dano  \u22123"),
                                     QStringLiteral("Você: Saci <b>  →  Adv.: Boitatá")}));
        // Portraits: the glyph without art, the name as tip, a card id opens the card.
        QSignalSpy requested(panel, &HistoryDrawerSatellite::card_requested);
        Button* saci = nullptr;
        int glyphs = 0;
        // The lambda calls itself, which is why it is a std::function with a name and captures by
        // reference.
        std::function<void(Element*)> walk = [&](Element* e) {
            if (auto* b = qobject_cast<Button*>(e)) {
                glyphs += b->text() == MatchHistoryPanel::NO_ART_GLYPH ? 1 : 0;
                if (b->tooltip_text() == u"Saci <b>") {
                    saci = b;
                }
            }
            for (Element* c : e->children()) {
                walk(c);
            }
        };
        walk(panel->list());
        QCOMPARE(glyphs, 4); // three sources and one target, no catalogue to draw from
        QVERIFY(saci);
        tree.root()->set_size(1920, 1080);
        FrameClock::instance().step(0.016);
        click(tree, saci);
        QCOMPARE(requested.size(), 1);
        QCOMPARE(requested.first().first().toString(), QStringLiteral("neutro_saci"));
    }

    void scrolled_readers_get_a_refresh_button() {
        SceneTree tree;
        tree.set_size(QSizeF(1920, 1080));
        auto* panel = new MatchHistoryPanel(tree.root());
        QJsonArray history;
        for (int i = 1; i <= 30; ++i) {
            history.append(entry(i, i, i % 2, "BUFF"));
        }
        panel->update_snapshot(snapshot(history));
        panel->toggle_history();
        FrameClock::instance().step(0.016);
        // The list has to be longer than the view, otherwise the scroll positions set below would
        // be cut back to 0 and the panel would never see a reader who has scrolled.
        QVERIFY(panel->list_scroll()->max_scroll().y() > 100);
        // At 15 the new entry is held back and the button appears, while further down 14 still
        // renders at once. The pair pins the limit from both sides, so neither number can be
        // changed alone.
        panel->list_scroll()->set_scroll_y(15);
        history.append(entry(31, 31, 0, "BUFF"));
        panel->update_snapshot(snapshot(history));
        QVERIFY(panel->refresh_button()->is_visible());
        QCOMPARE(details(*panel).first(), QStringLiteral("d30"));
        QCOMPARE(panel->list_scroll()->scroll().y(), 15.0);
        FrameClock::instance().step(0.016);
        click(tree, panel->refresh_button());
        QCOMPARE(details(*panel).first(), QStringLiteral("d31"));
        QVERIFY(!panel->refresh_button()->is_visible());
        QCOMPARE(panel->list_scroll()->scroll().y(), 0.0);

        // Near the top a change renders at once; the same last sequence is no change.
        panel->list_scroll()->set_scroll_y(14);
        history.append(entry(32, 32, 0, "BUFF"));
        panel->update_snapshot(snapshot(history));
        QCOMPARE(details(*panel).first(), QStringLiteral("d32"));
        panel->list_scroll()->set_scroll_y(40);
        // The history grows by an entry, but its last sequence is 32 again, so the panel takes it
        // for the one it knows. Being scrolled to 40 makes this visible: a change would have
        // brought up the button.
        history.append(entry(32, 33, 0, "BUFF"));
        panel->update_snapshot(snapshot(history));
        QVERIFY(!panel->refresh_button()->is_visible());
        // A new match counts its first history as a change, even with the same last sequence.
        panel->update_snapshot(snapshot(history, 0, "m2"));
        QVERIFY(panel->refresh_button()->is_visible());
    }

    void a_new_snapshot_builds_only_the_groups_it_changed() {
        SceneTree tree;
        tree.set_size(QSizeF(1920, 1080));
        auto* panel = new MatchHistoryPanel(tree.root());
        QJsonArray history{entry(1, 1, 0, "BUFF"), entry(2, 1, 0, "BUFF"), entry(3, 2, 1, "BUFF")};
        panel->update_snapshot(snapshot(history));
        panel->toggle_history();
        FrameClock::instance().step(0.016);
        QCOMPARE(details(*panel), QStringList({"d3", "d1", "d2"}));
        const auto blocks = [&] {
            // QPointer turns null when its element is destroyed, so a freed block can be told from
            // one that was kept. Unlike collect_texts this counts children waiting for deletion
            // too, so a frame is stepped before blocks() is read after a rebuild.
            QList<QPointer<Element>> out;
            for (Element* child : panel->list()->children()) {
                out << QPointer<Element>(child);
            }
            return out;
        };
        const QList<QPointer<Element>> first = blocks();
        QCOMPARE(first.size(), 2);

        // A new action: its group comes first, the two shown stay as they were.
        history.append(entry(4, 3, 0, "BUFF"));
        panel->update_snapshot(snapshot(history));
        QCOMPARE(details(*panel), QStringList({"d4", "d3", "d1", "d2"}));
        QList<QPointer<Element>> now = blocks();
        QCOMPARE(now.size(), 3);
        // Comparing pointers and not texts proves that the two old blocks were kept; a rebuilt
        // block would show the same texts.
        QCOMPARE(now.mid(1), first);
        FrameClock::instance().step(0.016);
        QVERIFY(first[0] && first[1] && !first[0]->is_queued_for_deletion());

        // An entry joins an older action: only that group is built again, in its place.
        history.append(entry(5, 1, 0, "BUFF"));
        panel->update_snapshot(snapshot(history));
        QCOMPARE(details(*panel), QStringList({"d4", "d3", "d1", "d2", "d5"}));
        FrameClock::instance().step(0.016);
        QVERIFY(!first[1]); // the group of action 1, freed
        now = blocks();
        QCOMPARE(now.size(), 3);
        // The block of action 2 is still the first object ever made for it, now in the middle
        // between the newest group and the rebuilt one.
        QCOMPARE(now[1], first[0]);

        // Another viewer reads every heading and name anew.
        history.append(entry(6, 4, 0, "BUFF"));
        panel->update_snapshot(snapshot(history, 1));
        FrameClock::instance().step(0.016);
        for (const QPointer<Element>& block : now) {
            QVERIFY(!block);
        }
        QCOMPARE(headings(*panel).size(), 4);
        QCOMPARE(headings(*panel).first(), QStringLiteral("TURNO 2  ·  Adversário"));
    }

    void hidden_drawer_stores_and_closing_says_so() {
        SceneTree tree;
        auto* panel = new MatchHistoryPanel(tree.root());
        QSignalSpy closed(panel, &HistoryDrawerSatellite::closed);
        panel->update_snapshot(snapshot(QJsonArray{entry(1, 1, 0, "BUFF")}));
        // The snapshot is kept but nothing is built while the drawer is closed. The entry turns up
        // on the toggle that follows, without a second snapshot.
        QVERIFY(list_texts(*panel).isEmpty());
        panel->toggle_history();
        QCOMPARE(details(*panel), QStringList{"d1"});
        panel->toggle_history();
        QCOMPARE(closed.size(), 1);
        // A snapshot without the history key empties the list. If it were ignored, d1 would still
        // be there when the drawer opens again.
        panel->update_snapshot(QJsonObject{{"match_id", "m1"}}); // no history at all
        panel->toggle_history();
        QCOMPARE(list_texts(*panel), QStringList{MatchHistoryPanel::EMPTY_TEXT});
        tree.root()->set_size(1920, 1080);
        FrameClock::instance().step(0.016);
        click(tree, panel->close_button());
        QVERIFY(!panel->is_visible());
        QCOMPARE(closed.size(), 2);
    }

    void drawer_on_the_match_screen() {
        MatchRig match;
        QJsonArray history;
        const QStringList types{"PLAY_CARD", "SUMMON",     "ATTACK",        "DAMAGE",
                                "DEATH",     "SECRET_SET", "QUEST_PROGRESS"};
        for (int i = 0; i < types.size(); ++i) {
            const QJsonObject source{{"owner", i % 2},
                                     {"name", i % 2 ? "Curupira" : "Saci"},
                                     {"art_key", "neutro_papagaio_falador"},
                                     {"card_id", "neutro_papagaio_falador"}};
            // Integer division pairs the entries into actions: for i from 0 to 6 the actions are
            // 0, 0, 1, 1, 2, 2, 3 and the players 0, 0, 1, 1, 0, 0, 1. That gives four groups with
            // alternating sides, the last holding a single entry.
            history.append(entry(i + 1, i / 2, i / 2 % 2, types[i],
                                 {{"value", 2},
                                  {"source", source},
                                  {"target", QJsonObject{{"owner", 1}, {"name", "Boitatá"}}},
                                  {"detail", "Ganhou +1/+1."}}));
        }
        BattleBoard* board = match.enter_with("midgame", {{"match_history", history}});
        match.run_for(3.0); // the turn banner and the draws are over
        auto* panel = board->find_as<MatchHistoryPanel>(MatchHistoryPanel::TEMPLATE_NAME);
        QVERIFY(panel);
        QCOMPARE(panel->position(), QPointF(18, 100));
        QCOMPARE(panel->size(), QSizeF(600, 650));
        board->_set_match_menu_open(true);
        match.settle();
        click(match.host.tree(), board->_history_btn); // the menu's entry closes the menu and opens it
        match.settle();
        QVERIFY(panel->is_visible());
        // All seven types must arrive as entries, so the match screen passes the history on
        // without dropping any.
        QCOMPARE(panel->entries().size(), types.size());
        QSignalSpy closed(panel, &HistoryDrawerSatellite::closed);
        QVERIFY(!match.screenshot("match_history_drawer").isEmpty());
        panel->toggle();
        QCOMPARE(closed.size(), 1);
    }
};

VD_TEST(TestMatchHistoryPanel)
#include "test_match_history_panel.moc"
