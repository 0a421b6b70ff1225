// The arena HUD's fixed elements: both hero sides (niche, gems, shield, badges, weapon and counter
// tags, the opponent's ribbon and shadow mark), the right-hand column and the objective panels.
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/button.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/controls/picture_rect.h"
#include "platform/scene/pointer_event.h"
#include "platform/scene/sprite_element.h"
#include "ui/board/arena/arena_layout.h"
#include "ui/board/arena/arena_metrics.h"
#include "ui/board/arena/armor_shield.h"
#include "ui/board/arena/counter_tag.h"
#include "ui/board/arena/hero_niche.h"
#include "ui/board/arena/mana_gems.h"
#include "ui/board/arena/objective_panel.h"
#include "ui/board/arena/pill_bar.h"
#include "ui/board/arena/ribbon.h"
#include "ui/board/arena/stat_gem.h"
#include "ui/match/battle_board.h"

#include <QVector3D>
#include <cmath>

namespace {

const QColor END_TURN_TEXT{0x3A, 0x17, 0x04};
const QColor END_TURN_DISABLED_TEXT{0xB9, 0xAD, 0x95};

// Returns a label without a parent; the caller must add it to a row. Set passes_pointer for labels
// that carry a tooltip, because the others ignore the pointer altogether.
Label* hud_label(const QString& text, qreal size, const QColor& colour, bool bold = true,
                 bool passes_pointer = false) {
    auto* made = new Label(text, size);
    made->set_font(ArenaLayout::font_at(size, bold));
    made->set_colour(colour);
    made->set_alignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A label that shows a tooltip takes the hover and passes presses on.
    made->set_pointer_mode(passes_pointer ? PointerMode::ConsumeAndPass : PointerMode::Ignore);
    return made;
}

// The picture and the minimum size use the same number, so the row reserves a square that fits the
// icon. Like hud_label, it returns an element without a parent.
Control* icon_box(const QString& kind, int size, const QColor& colour = ArenaLayout::GOLD_TEXT) {
    auto* picture = new PictureRect();
    picture->set_picture(ArenaLayout::icon(kind, size, colour));
    picture->set_custom_minimum_size(QSizeF(size, size));
    picture->set_pointer_mode(PointerMode::Ignore);
    return picture;
}

// Already attached to the parent it is given, unlike the two helpers above, so callers must not
// add it again. It ignores the pointer itself.
PanelContainer* column_panel(Element* parent, qreal pad) {
    auto* panel = new PanelContainer(ArenaLayout::panel_sb(pad), parent);
    panel->set_pointer_mode(PointerMode::Ignore);
    return panel;
}

// Each button state shares the same measures and differs in its colours, so the button does not
// change shape when hovered or pressed.
StyleBoxFlat end_turn_box(const QColor& fill, const QColor& border) {
    return ArenaLayout::flat_sb(fill, 18, 3, border);
}

} // namespace

// Builds one hero side: the niche with its inner labels, then the gems, shield and tags, which are
// children of the HUD and not of the niche. It needs _arena_m, _fnt and _arena_hud to be ready and
// sets no positions for the HUD's children. It is meant to run once per side, since a second run
// would append three more tags to the pool.
void BattleBoard::_build_hero_niche(bool is_player) {
    const ArenaMetrics& m = *_arena_m;
    const QRectF box = m.rect(is_player ? QStringLiteral("player_niche") : QStringLiteral("enemy_niche"));
    auto* niche = new HeroNiche();
    niche->set_name(is_player ? QStringLiteral("PlayerHeroNiche") : QStringLiteral("EnemyHeroNiche"));
    niche->set_size(box.size());
    const int side = is_player ? 0 : 1;
    // Side is captured by value because the local is gone by the time of a click. The action
    // happens on the press of the left button, without waiting for the release.
    connect(niche, &Element::pointer_input, this, [this, side](PointerEvent* event) {
        if (event->type == PointerEvent::Type::Press && event->button == Qt::LeftButton) {
            _on_hero_clicked(side);
        }
    });
    _arena_hud->add_child(niche);
    (is_player ? _player_hero_btn : _enemy_hero_btn) = niche;

    // This picture and the name label stay hidden: _update_hero_ui keeps the current portrait and
    // name in them and hands these on to the niche as its picture and tooltip.
    auto* portrait = new PictureRect(niche);
    portrait->set_pointer_mode(PointerMode::Ignore);
    portrait->hide();
    auto* name = new Label(QString(), 12, niche);
    name->hide();
    auto* badge = new Label(QStringLiteral("◆"), std::max<qreal>(14, _fnt), niche);
    badge->set_font(ArenaLayout::font_at(std::max<qreal>(14, _fnt)));
    badge->set_outline(6, QColor(0x21, 0x17, 0x04));
    badge->set_alignment(Qt::AlignCenter);
    badge->set_rect(QRectF(0, box.height() * 0.07 - _fnt, box.width(), 2 * _fnt));
    badge->set_pointer_mode(PointerMode::ConsumeAndPass);
    badge->hide();
    _gold_badges[side] = badge;
    if (is_player) {
        _player_hero_portrait = portrait;
        _player_hero_name_lbl = name;
    } else {
        _enemy_hero_portrait = portrait;
        _enemy_hero_name_lbl = name;
        const QRectF enemy = m.rect(QStringLiteral("enemy_niche"));
        _enemy_ribbon = new Ribbon(int(m.number(QStringLiteral("enemy_ribbon_h"))),
                                   int(m.number(QStringLiteral("enemy_ribbon_min_w"))), int(_fnt),
                                   int(enemy.width() + 60));
        _enemy_ribbon->set_name(QStringLiteral("EnemyRibbon"));
        _arena_hud->add_child(_enemy_ribbon);
        _enemy_sombra_tag = new Label(QStringLiteral("SOMBRA"), _fnt - 4, niche);
        _enemy_sombra_tag->set_font(ArenaLayout::font_at(_fnt - 4));
        _enemy_sombra_tag->set_colour(QColor(0xE2, 0xC9, 0xFF));
        _enemy_sombra_tag->set_outline(8, QColor(0x1A, 0x0B, 0x2E));
        _enemy_sombra_tag->set_alignment(Qt::AlignCenter);
        // One text height tall, centred 18% down the niche, which puts it below the gold badge's
        // centre line.
        _enemy_sombra_tag->set_rect(QRectF(0, box.height() * 0.18 - _fnt / 2, box.width(), _fnt));
        _enemy_sombra_tag->hide();
    }

    // The third value of the triple is the size, and it serves both the health and the attack gem
    // of this side.
    const int gem = int(m.triple(is_player ? QStringLiteral("player_hp") : QStringLiteral("enemy_hp")).z());
    auto* hp = new StatGem(gem, QStringLiteral("hp"));
    auto* attack = new StatGem(gem, QStringLiteral("atk"));
    attack->hide();
    const qreal enemy_width = m.rect(QStringLiteral("enemy_niche")).width();
    const int enemy_shield = int(m.triple(QStringLiteral("enemy_armor")).z());
    // The metrics give a shield size for the opponent only; the viewer's is scaled by the ratio of
    // the niche widths, so both look alike beside their heroes. A shield of 60 with niches 300 and
    // 240 wide gives 60 * 300 / 240 = 75.
    const int shield_size =
        is_player
            ? int(std::lround(enemy_shield * m.rect(QStringLiteral("player_niche")).width() / enemy_width))
            : enemy_shield;
    auto* shield = new ArmorShield(shield_size);
    shield->hide();
    // The list needs one common element type because the three pointers differ in type. All three
    // get the same z index.
    for (Element* element : std::initializer_list<Element*>{hp, attack, shield}) {
        element->set_z_index(Z_HERO_GEMS);
        _arena_hud->add_child(element);
    }
    const int tag_h = int(m.number(is_player ? QStringLiteral("tag_h") : QStringLiteral("enemy_tag_h")));
    auto* weapon = new CounterTag(tag_h, int(_fnt));
    weapon->hide();
    _arena_hud->add_child(weapon);
    connect(weapon, &CounterTag::tapped, this, &BattleBoard::_on_counter_tag_tapped);
    QList<CounterTag*>& pool = is_player ? _player_tags : _enemy_tags;
    // The tags are made in advance and hidden, so a counter that appears during the match can
    // reuse one. They share the weapon tag's height and tap handler.
    for (int i = 0; i < 3; ++i) {
        auto* tag = new CounterTag(tag_h, int(_fnt));
        tag->hide();
        _arena_hud->add_child(tag);
        connect(tag, &CounterTag::tapped, this, &BattleBoard::_on_counter_tag_tapped);
        pool.append(tag);
    }
    if (is_player) {
        _player_hp_gem = hp;
        _player_atk_gem = attack;
        _player_armor_shield = shield;
        _player_weapon_tag = weapon;
    } else {
        _enemy_hp_gem = hp;
        _enemy_atk_gem = attack;
        _enemy_armor_shield = shield;
        _enemy_weapon_tag = weapon;
    }
}

// Builds the right-hand column once, with sizes taken from the font size and the arena metrics.
// The texts given here (30 cards, 0/0 mana, 10:00) are starting values that later updates
// overwrite. The panels get no position here.
void BattleBoard::_build_arena_side_panels() {
    const qreal pad = _arena_m->number(QStringLiteral("pad"));
    const qreal f = _fnt;

    _enemy_info_panel = column_panel(_arena_hud, pad);
    _enemy_info_panel->set_name(QStringLiteral("EnemyInfoPanel"));
    auto* info = BoxContainer::column(_enemy_info_panel, 6);
    info->set_alignment(BoxAlignment::Center);
    info->set_pointer_mode(PointerMode::Ignore);
    BoxContainer* top = ArenaLayout::hbox(8);
    info->add_child(top);
    top->add_child(hud_label(QStringLiteral("Oponente"), f - 4, ArenaLayout::MUTED_TEXT, false));
    // The spacer takes the free width, which pushes the clock to the right edge of the row.
    top->add_child(ArenaLayout::spacer());
    top->add_child(icon_box(QStringLiteral("clock"), int(f)));
    _enemy_clock_lbl = hud_label(QStringLiteral("10:00"), f, ArenaLayout::GOLD_TEXT);
    top->add_child(_enemy_clock_lbl);
    BoxContainer* second = ArenaLayout::hbox(8);
    info->add_child(second);
    _enemy_mana_gems = new ManaGems(int(f * 0.62), 6);
    _enemy_mana_gems->set_counts(1, 1); // an icon: one full diamond, never changed
    // The gems sit in a plain holder that carries their minimum size, so it is the holder that
    // takes up the room in the row.
    auto* gem_holder = new Control();
    gem_holder->set_custom_minimum_size(_enemy_mana_gems->minimum_size());
    gem_holder->add_child(_enemy_mana_gems);
    second->add_child(gem_holder);
    // The last argument lets the label take the hover, which the tooltip set by
    // _apply_enemy_side_panel needs.
    _enemy_mana_lbl = hud_label(QStringLiteral("0/0"), f, ArenaLayout::GOLD_TEXT, true, true);
    second->add_child(_enemy_mana_lbl);
    second->add_child(ArenaLayout::spacer());
    second->add_child(icon_box(QStringLiteral("deck"), int(f)));
    _enemy_deck_lbl = hud_label(QStringLiteral("30"), f, ArenaLayout::GOLD_TEXT, true, true);
    second->add_child(_enemy_deck_lbl);

    _mana_panel = column_panel(_arena_hud, pad);
    _mana_panel->set_name(QStringLiteral("ManaPanel"));
    BoxContainer* mana_row = ArenaLayout::hbox(8);
    _mana_panel->add_child(mana_row);
    _mana_gems = new ManaGems(f * 0.9, f * 0.55);
    auto* gems_holder = new Control();
    gems_holder->set_name(QStringLiteral("ManaGemsHolder"));
    // Reserves a fixed space that does not follow the number of gems: with a font of 20 it is 90
    // by 26, five gem sizes wide. The number beside it therefore stays put when the mana changes.
    gems_holder->set_custom_minimum_size(QSizeF(f * 0.9 * 5, f * 1.3));
    gems_holder->add_child(_mana_gems);
    mana_row->add_child(gems_holder);
    mana_row->add_child(ArenaLayout::spacer());
    // Larger than the other readouts and cut to a whole number: a font of 20 gives 29.
    _player_mana_lbl = hud_label(QStringLiteral("0/0"), int(f * 1.45), ArenaLayout::MANA_TEXT, true, true);
    _player_mana_lbl->set_tooltip_text(QStringLiteral("Sua Mana"));
    mana_row->add_child(_player_mana_lbl);

    _deck_panel = column_panel(_arena_hud, pad);
    _deck_panel->set_name(QStringLiteral("DeckPanel"));
    BoxContainer* deck_row = ArenaLayout::hbox(8);
    _deck_panel->add_child(deck_row);
    deck_row->add_child(icon_box(QStringLiteral("deck"), int(f + 4)));
    _player_deck_lbl = hud_label(QStringLiteral("30"), f, ArenaLayout::GOLD_TEXT, true, true);
    _player_deck_lbl->set_tooltip_text(QStringLiteral("Cartas no seu baralho"));
    deck_row->add_child(_player_deck_lbl);
    deck_row->add_child(ArenaLayout::spacer());
    deck_row->add_child(icon_box(QStringLiteral("skull"), int(f + 4), ArenaLayout::BONE_TEXT));
    _player_grave_lbl = hud_label(QStringLiteral("0"), f, ArenaLayout::BONE_TEXT, true, true);
    _player_grave_lbl->set_tooltip_text(QStringLiteral("Cartas no seu cemitério"));
    deck_row->add_child(_player_grave_lbl);

    _end_turn_btn = new Button(QStringLiteral("PASSAR TURNO"), _arena_hud);
    _end_turn_btn->set_name(QStringLiteral("EndTurnButton"));
    _end_turn_btn->set_font_size(f + 4, true);
    _end_turn_btn->set_custom_minimum_size(
        QSizeF(_arena_m->number(QStringLiteral("right_w")), _arena_m->number(QStringLiteral("end_h"))));
    const QColor border{0xFF, 0xE2, 0xA6};
    _end_turn_btn->set_style_box(Button::State::Normal, end_turn_box(QColor(0xE4, 0x8D, 0x30), border));
    // Looks the same as Normal, so the button does not seem stuck in another state when it keeps
    // the focus after a click.
    _end_turn_btn->set_style_box(Button::State::Focused, end_turn_box(QColor(0xE4, 0x8D, 0x30), border));
    _end_turn_btn->set_style_box(Button::State::Hover, end_turn_box(QColor(0xF0, 0x9E, 0x44), border));
    _end_turn_btn->set_style_box(Button::State::Pressed, end_turn_box(QColor(0xC1, 0x72, 0x1F), border));
    _end_turn_btn->set_style_box(Button::State::Disabled,
                                 end_turn_box(QColor(0x4A, 0x3C, 0x2C), QColor(0x8A, 0x7A, 0x5A)));
    // The four usable states share one text colour; Disabled gets its own below, to go with its
    // duller box.
    for (Button::State state :
         {Button::State::Normal, Button::State::Hover, Button::State::Pressed, Button::State::Focused}) {
        _end_turn_btn->set_font_colour(state, END_TURN_TEXT);
    }
    _end_turn_btn->set_font_colour(Button::State::Disabled, END_TURN_DISABLED_TEXT);
    connect(_end_turn_btn, &Button::pressed, this, &BattleBoard::_on_end_turn_pressed);

    _timer_row = ArenaLayout::hbox(12);
    _timer_row->set_name(QStringLiteral("TimerRow"));
    _arena_hud->add_child(_timer_row);
    _timer_row->add_child(icon_box(QStringLiteral("clock"), int(f)));
    // Half the font size thick but never below 10: a font of 18 would give 9 and is raised to 10,
    // while 30 gives 15.
    _timer_bar = new PillBar(std::max(10, int(f * 0.5)));
    _timer_bar->set_colors(QColor(0xF7, 0xB0, 0x4A), QColor(0xFF, 0xE2, 0xA6));
    auto* bar_holder = new Control();
    // Takes the width left between the clock icon and the time label, so the bar grows with the
    // row.
    bar_holder->set_h_size_flags(SIZE_EXPAND_FILL);
    bar_holder->set_custom_minimum_size(_timer_bar->minimum_size());
    bar_holder->add_child(_timer_bar);
    // The bar is not sized by the row, so it follows its holder here: full width, its own minimum
    // height, centred vertically. A holder 30 high with a bar of 10 puts it at y = 10. With the
    // bar as the context object, the connection ends when the bar is destroyed.
    connect(bar_holder, &Element::resized, _timer_bar, [bar_holder, this] {
        _timer_bar->set_size(QSizeF(bar_holder->size().width(), _timer_bar->minimum_size().height()));
        _timer_bar->set_position(0, (bar_holder->size().height() - _timer_bar->minimum_size().height()) / 2);
    });
    _timer_row->add_child(bar_holder);
    _player_clock_lbl = hud_label(QStringLiteral("10:00"), f, ArenaLayout::TIMER_TEXT);
    _timer_row->add_child(_player_clock_lbl);
}

// Creates a hidden panel for each objective key of both sides, all sharing one tap handler. It
// needs the metrics, the font size and the HUD to be ready.
void BattleBoard::_build_objective_panels() {
    const int pad = int(_arena_m->number(QStringLiteral("pad")));
    for (const QStringList* keys : {&OBJECTIVES_ENEMY, &OBJECTIVES_PLAYER}) {
        for (const QString& key : *keys) {
            if (key.startsWith(u"legendary")) {
                continue; // the legendary quest panels stand in these places
            }
            auto* panel = new ObjectivePanel(int(_fnt), pad);
            panel->set_name(QStringLiteral("Objective_") + key);
            // The key is stored on the panel as well as in _objective_panels, so a panel can be
            // found from its key and a key from its panel.
            panel->key = key;
            panel->hide();
            connect(panel, &ObjectivePanel::tapped, this, &BattleBoard::_on_objective_tapped);
            _arena_hud->add_child(panel);
            _objective_panels.insert(key, panel);
        }
    }
}
