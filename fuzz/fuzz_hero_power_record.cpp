// Player records come from the game server: whatever they hold, the hero power button must wear a
// mold, host at most one figure and keep its usable and disabled flags opposite. The Count's
// medallion and relic panel are the real ones, so their record readers see the same bytes.
#include "platform/scene/element_templates.h"
#include "platform/scene/scene_tree.h"
#include "platform/time/frame_clock.h"
#include "ui/board/hero_power/hero_power_button.h"
#include "ui/board/hero_power/hero_power_rig.h"
#include "ui/rigs/count/conde_progress_panel.h"
#include "ui/rigs/count/count_hero_power.h"
#include "ui/rigs/count/count_hero_power_template.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdint>
#include <cstdlib>

// Font configuration keeps its caches for the whole run on purpose.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_hero_power_record";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        auto* made = new QApplication(argc, argv);
        for (const HeroPowerRigSelection::Kind kind : HeroPowerRigSelection::decision_order()) {
            ElementTemplates::instance().register_template(HeroPowerRigSelection::template_name(kind),
                                                           [] { return new HeroPowerRig(); });
        }
        CountHeroPowerTemplate::register_template();
        CondeProgressPanel::register_template();
        return made;
    }();
    (void)app;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!document.isObject()) {
        return 0;
    }
    const QJsonObject player = document.object();
    SceneTree tree;
    tree.set_size(QSizeF(640, 480));
    HeroPowerButton* button = HeroPowerButton::instantiate();
    button->set_size(206, 200);
    tree.root()->add_child(button);
    for (const bool interactive : {true, false}) {
        button->update_from_player(player, interactive);
        FrameClock::instance().advance(0.1);
        int shown = 0;
        for (const HeroPowerRigSelection::Kind kind : HeroPowerRigSelection::decision_order()) {
            shown += button->has_rig(kind) ? 1 : 0;
        }
        if (shown > 1 || (!player.isEmpty() && button->is_usable() == button->disabled())) {
            std::abort();
        }
    }
    button->play_elixir_transmute_spin(int(size % 7) - 1);
    button->play_tripulacao_complete();
    if (auto* count = qobject_cast<CountHeroPower*>(button->count_power())) {
        // The panel refills from the same record; the medallion plays what the match screen would.
        button->toggle_conde_panel();
        const QJsonObject progress = player.value(QStringLiteral("conde_progress")).toObject();
        count->sync_progress(progress, true);
        const int index = count->first_unlit_summoned(progress);
        int landed = 0;
        count->activate_relic(index, QPointF(), OnceCallback([&landed] { ++landed; }));
        FrameClock::instance().advance(1.5);
        if (landed != 1 || count->shown_count() < 0 || count->shown_count() > 9) {
            std::abort();
        }
    }
    FrameClock::instance().advance(1.0);
    return 0;
}
