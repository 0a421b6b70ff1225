/*
 * Runs the small count button and the relic panel it opens. attach() makes the button and ties it
 * to the figure, update() stores the latest record, and both the button text and the panel are
 * drawn from that stored state. A press only emits a signal; the host answers with toggle(), which
 * needs the working size. Button, layer and panel are held by QPointer and tested before use, so
 * most calls also work before attach() or the first opening.
 */
#include "ui/board/hero_power/hero_power_count_panel.h"

#include "platform/json.h"
#include "platform/scene/element_templates.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/text_element.h"

#include <algorithm>

const QString HeroPowerCountPanel::BUTTON_TIP =
    QStringLiteral("Ascensão das Sombras: toque para ver as 9 relíquias");

HeroPowerCountPanel::HeroPowerCountPanel(Element* host) : QObject(host), _host(host) {}

// Needs a real figure. While the button exists a second call does nothing, so the first figure
// stays connected. No text is set here: it arrives with the next set_shown(), update() or
// progress_changed.
void HeroPowerCountPanel::attach(HeroPowerRig* count_figure) {
    if (_button) {
        return;
    }
    _figure = count_figure;
    // The signal's number is ignored, because _refresh_button() reads the figure's count itself
    // and also has to weigh the unlocked state.
    connect(count_figure, &HeroPowerRig::progress_changed, this, [this](int) { _refresh_button(); });
    auto* button = new TextElement();
    _host->add_child(button, QStringLiteral("CondePanelButton"));
    button->set_z_index(6);
    button->set_font_size(14);
    button->set_colour(QColor(0xFF, 0xD1, 0x66));
    button->set_outline(5, QColor(0x24, 0x05, 0x0D));
    button->set_alignment(Qt::AlignCenter);
    button->set_pointer_mode(PointerMode::Consume);
    button->set_tooltip_text(BUTTON_TIP);
    connect(button, &Element::pointer_input, this, [this](PointerEvent* event) {
        if (event->is_primary_press()) {
            event->accepted = true;
            emit toggle_requested();
        }
    });
    _button = button;
}

void HeroPowerCountPanel::set_shown(bool shown) {
    if (_button) {
        _button->set_visible(shown);
    }
    // Only the panel is hidden, and showing the button again does not reopen it.
    if (!shown && _panel) {
        _panel->hide();
    }
    _refresh_button();
}

// The record is kept even with no button or panel, so a panel opened later starts from the latest
// data.
void HeroPowerCountPanel::update(const QJsonObject& progress, bool is_owner) {
    _progress = progress;
    _is_owner = is_owner;
    _refresh_button();
    if (_panel && _panel->is_visible()) {
        _fill_panel();
    }
}

void HeroPowerCountPanel::layout(const QSizeF& working) {
    if (_button) {
        _button->set_size(70, 24);
        // Half the 70 width centres the button, and 15 of its 24 height lies inside the area: for
        // 200 × 200 it sits at (65, 185) and hangs 9 below the edge.
        _button->set_position(working.width() / 2 - 35, working.height() - 15);
    }
}

void HeroPowerCountPanel::toggle(const QSizeF& working) {
    if (_panel && _panel->is_visible()) {
        _panel->hide();
        return;
    }
    if (!_panel) {
        Element* made =
            ElementTemplates::instance().instantiate(QString::fromLatin1(HeroPowerRigPanel::TEMPLATE_NAME));
        auto* panel = qobject_cast<HeroPowerRigPanel*>(made);
        // A missing template or one of another type ends here; nothing is stored, so the next
        // toggle tries again.
        if (!panel) {
            delete made;
            return;
        }
        // Made only once a panel exists, so a failed attempt leaves no empty layer behind.
        if (!_layer) {
            auto* layer = new Element();
            _host->add_child(layer, QStringLiteral("CondePanelLayer"));
            layer->set_layer(40); // above the match screen, in screen coordinates
            _layer = layer;
        }
        _layer->add_child(panel, QStringLiteral("conde_panel"));
        _panel = panel;
    }
    // Filled before it is placed, since the placement reads the panel's minimum size.
    _fill_panel();
    _place_panel(working);
}

void HeroPowerCountPanel::_refresh_button() {
    if (!_button) {
        return;
    }
    if (Json::get_string(_progress, u"conde_state") == QLatin1String("UNLOCKED")) {
        _button->set_text(QStringLiteral("Soberania"));
        return;
    }
    // A figure that is absent or already destroyed counts as 0.
    _button->set_text(QStringLiteral("%1/9 ▾").arg(_figure ? _figure->shown_count() : 0));
}

// Uses _panel unchecked, as _place_panel() does; callers make sure that it exists.
void HeroPowerCountPanel::_fill_panel() {
    _panel->show_progress(_progress, _is_owner,
                          _is_owner ? QStringLiteral("você") : QStringLiteral("oponente"));
}

void HeroPowerCountPanel::_place_panel(const QSizeF& working) {
    const QSizeF panel = _panel->minimum_size();
    _panel->set_size(panel);
    const QPointF anchor = _host->to_global(QPointF(_host->size().width() / 2, _host->size().height() / 2));
    const QSizeF viewport = _host->tree() ? _host->tree()->size() : working;
    const double h = working.height();
    // In the lower half of the viewport the panel goes above the button, else below, with a gap of
    // 0.55 h from the button's centre. With anchor y 900, viewport height 1080, panel height 300
    // and h 200, top is 900 - 300 - 110 = 490.
    double top =
        anchor.y() > viewport.height() / 2 ? anchor.y() - panel.height() - 0.55 * h : anchor.y() + 0.55 * h;
    double left = anchor.x() - panel.width() / 2;
    // The inner max keeps the upper bound from falling below 8, which std::clamp does not allow; a
    // panel wider or taller than the viewport is pinned at 8.
    left = std::clamp(left, 8.0, std::max(8.0, viewport.width() - panel.width() - 8));
    top = std::clamp(top, 8.0, std::max(8.0, viewport.height() - panel.height() - 8));
    _panel->set_position(left, top);
}
