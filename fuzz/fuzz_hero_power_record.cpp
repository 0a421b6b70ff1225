// Player records come from the game server: whatever they hold, the hero power button must wear a
// mold, host at most one figure and keep its usable and disabled flags opposite.
#include "platform/scene/element_templates.h"
#include "platform/scene/scene_tree.h"
#include "platform/time/frame_clock.h"
#include "ui/board/hero_power/hero_power_button.h"
#include "ui/board/hero_power/hero_power_rig.h"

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
    FrameClock::instance().advance(1.0);
    return 0;
}
