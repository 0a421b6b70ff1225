/*
 * Shows a quest counter and a small grid of secret badges, and plays the staged reveal of a
 * secret. Changes arrive in two ways: event calls such as update_quest_progress() and add_secret()
 * animate a single change, while sync_quest() and sync_secrets() bring the display in line with a
 * complete state. Two guards keep these apart: _completing protects the closing quest animation,
 * and _reveal_count turns secret syncs away while a reveal runs. _layout_secrets() follows changes
 * to the badges or to the quest's visibility, since both move the slots. A reveal is a coroutine
 * that holds an animation lock on the clock owner, if there is one, and ends in _finish_reveal()
 * whether it completes or is cut short.
 */
#include "ui/hud/hero_quest_secret_hud.h"

#include "platform/json.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/panel_container.h"
#include "platform/scene/element_templates.h"
#include "platform/scene/picture_drawing.h"
#include "platform/scene/scene_tree.h"
#include "platform/scene/sprite_element.h"
#include "platform/time/clock_waits.h"
#include "platform/time/tween.h"
#include "ui/board/card/card_ui.h"
#include "ui/board/hero_power/animation_lock_holder.h"
#include "ui/hud/quest_secret_event_router.h"
#include "ui/hud/secret_badge.h"

#include <cmath>

namespace {

const QVector4D WHITE{1, 1, 1, 1};
const QVector4D REWARD_GOLD{1.7f, 1.55f, 1.2f, 1.0f};
// Same colour as REWARD_GOLD with zero alpha, so fading between the two changes only the opacity
// and not the tint.
const QVector4D REWARD_GOLD_GONE{1.7f, 1.55f, 1.2f, 0.0f};
constexpr int BOOST_FRAMES = 8;
constexpr double SECRET_PHASE_STEP = 1.35;
constexpr double TOOLTIP_GAP = 8.0;
constexpr double SHAKE_STEP_SECONDS = 0.035;
constexpr double GLIDE_SECONDS = 0.18;

QPointF uniform(double scale) {
    return QPointF(scale, scale);
}

const QImage& quest_sheet() {
    // Loaded on the first call and then shared by all instances of the HUD.
    static const QImage sheet = PictureDrawing::load(HeroQuestSecretHUD::QUEST_SHEET_PATH);
    return sheet;
}

// Used for the quest sprite and its reward glow alike, so a frame number picks the same cell of
// the 4 by 2 sheet in both.
void set_sheet(SpriteElement* sprite, const QImage& sheet) {
    sprite->set_grid(4, 2);
    sprite->set_centered(true);
    sprite->set_smooth(true);
    sprite->set_picture(sheet, true);
}

} // namespace

HeroQuestSecretHUD::HeroQuestSecretHUD(Element* parent) : QuestSecretHudSatellite(parent) {
    set_pointer_mode(PointerMode::Ignore);
    set_size(HUD_SIZE);

    // Parent of sprite, counter and hitbox, so that hiding, scaling or tinting it affects the
    // quest as a whole. Its pivot is the sprite's position, which makes the pop grow out of the
    // sprite.
    quest_anchor = new Control(this);
    quest_anchor->set_name(QStringLiteral("QuestAnchor"));
    quest_anchor->set_pointer_mode(PointerMode::Ignore);
    quest_anchor->set_size(QSizeF(QUEST_LABEL_RECT.right(), HUD_SIZE.height()));
    quest_anchor->set_pivot(QUEST_SPRITE_POS);
    quest_anchor->hide();

    quest_sprite = new SpriteElement(quest_anchor);
    quest_sprite->set_name(QStringLiteral("QuestSprite"));
    quest_sprite->set_pointer_mode(PointerMode::Ignore);
    set_sheet(quest_sprite, quest_sheet());
    quest_sprite->set_position(QUEST_SPRITE_POS);
    quest_sprite->set_scale(QUEST_SPRITE_SCALE);

    quest_label = new Label(quest_anchor);
    quest_label->set_name(QStringLiteral("QuestProgressLabel"));
    quest_label->set_pointer_mode(PointerMode::Ignore);
    quest_label->set_font_size(16, true);
    quest_label->set_colour(QColor(0xFF, 0xF3, 0xD9));
    quest_label->set_outline(5, QColor(0, 0, 0));
    quest_label->set_alignment(Qt::AlignCenter);
    quest_label->set_position(QUEST_LABEL_RECT.topLeft());
    quest_label->set_size(QUEST_LABEL_RECT.size());
    quest_label->set_pivot(QPointF(QUEST_LABEL_RECT.width() / 2, QUEST_LABEL_RECT.height() / 2));

    quest_hitbox = new Control(quest_anchor);
    quest_hitbox->set_name(QStringLiteral("QuestHitbox"));
    // The HUD and the anchor ignore the pointer; only this area takes it for the quest.
    quest_hitbox->set_pointer_mode(PointerMode::Consume);
    quest_hitbox->set_position(QUEST_HITBOX_RECT.topLeft());
    quest_hitbox->set_size(QUEST_HITBOX_RECT.size());
    connect(quest_hitbox, &Element::pointer_entered, this, [this] { _on_quest_hover(true); });
    connect(quest_hitbox, &Element::pointer_exited, this, [this] { _on_quest_hover(false); });
    // A press opens the same preview as hovering and the release closes it, so a pointer that
    // cannot hover gets it as well.
    connect(quest_hitbox, &Element::pointer_input, this, [this](PointerEvent* event) {
        if (event->is_primary_press()) {
            _on_quest_hover(true);
        } else if (event->is_primary_release()) {
            _on_quest_hover(false);
        }
    });

    secrets_container = new Element(this);
    secrets_container->set_name(QStringLiteral("SecretsContainer"));
    secrets_container->set_pointer_mode(PointerMode::Ignore);

    _build_tooltip();
    _write_counter();
    _layout_secrets();
    set_process(true);
}

void HeroQuestSecretHUD::register_template() {
    ElementTemplates::instance().register_template(TEMPLATE_NAME, [] { return new HeroQuestSecretHUD(); });
    SecretBadge::register_template();
}

void HeroQuestSecretHUD::_build_tooltip() {
    StyleBoxFlat box;
    box.bg_color = QColor(0x1C, 0x10, 0x2E, 0xF2);
    box.border_color = QColor(0x8E, 0x63, 0xD2);
    box.set_border_width_all(2);
    box.set_corner_radius_all(10);
    box.content_margin_left = box.content_margin_right = 12;
    box.content_margin_top = box.content_margin_bottom = 8;
    _tooltip = new PanelContainer(box, this);
    _tooltip->set_name(QStringLiteral("SecretTooltip"));
    _tooltip->set_pointer_mode(PointerMode::Ignore);
    // Detached from the HUD's own transform and stacking, because _on_secret_hover() places the
    // tooltip in screen coordinates.
    _tooltip->set_top_level(true);
    _tooltip->set_z_relative(false);
    _tooltip->set_z_index(Z_TOOLTIP);
    _tooltip_label = new Label(ENEMY_SECRET_TOOLTIP, 14, _tooltip);
    _tooltip_label->set_colour(QColor(0xE4, 0xD6, 0xFF));
    _tooltip_label->set_pointer_mode(PointerMode::Ignore);
    _tooltip->hide();
}

void HeroQuestSecretHUD::_write_counter() {
    // Only the displayed target is raised to 1: a stored target of 0 reads "0/1" and stays 0.
    quest_label->set_text(QStringLiteral("%1/%2").arg(quest_current).arg(std::max(quest_target, 1)));
}

bool HeroQuestSecretHUD::is_quest_visible() const {
    // Turns false as soon as the completion starts, although the anchor remains on screen until
    // the fade ends.
    return quest_anchor->is_visible() && !_completing;
}

void HeroQuestSecretHUD::show_quest(const QJsonObject& card, int current, int target) {
    // An empty card keeps the earlier one, so progress can be shown without sending the card
    // again.
    if (!card.isEmpty()) {
        quest_card = card;
    }
    quest_current = current;
    quest_target = target;
    _write_counter();
    // A running completion keeps its course; the next synchronisation brings a live quest back.
    if (_completing || quest_anchor->is_visible()) {
        return;
    }
    quest_anchor->show();
    quest_anchor->set_modulate(WHITE);
    quest_sprite->set_frame(0);
    quest_anchor->set_scale(0.0);
    // The tween is named so that complete_quest() and sync_quest() can find it and stop it before
    // they take over the scale.
    Tween::create(quest_anchor, "pop")
        ->property(quest_anchor, "scale", uniform(1.15), 0.22)
        .ease(Easing::BackOut)
        .property(quest_anchor, "scale", uniform(1.0), 0.1);
    _layout_secrets();
}

void HeroQuestSecretHUD::update_quest_progress(int current, int target) {
    // Progress for a hidden quest opens it with the last known card instead of bouncing an
    // invisible label.
    if (!quest_anchor->is_visible()) {
        show_quest(quest_card, current, target);
        return;
    }
    quest_current = current;
    quest_target = target;
    _write_counter();
    if (_completing) {
        return;
    }
    // Bounces the label, not the anchor, so it does not compete with the opening pop on the
    // anchor's scale.
    Tween::create(quest_label, "pop")
        ->property(quest_label, "scale", uniform(1.35), 0.12)
        .ease(Easing::QuadOut)
        .property(quest_label, "scale", uniform(1.0), 0.16)
        .ease(Easing::QuadIn);
    quest_sprite->set_frame(0);
    _frame_accumulator = 0.0;
    // The next 8 frame advances in process() run at the boosted rate, starting from frame 0 with
    // an empty accumulator.
    _boost_frames = BOOST_FRAMES;
}

void HeroQuestSecretHUD::complete_quest(const QJsonObject& card) {
    (void)card;
    // A repeated call during the animation is ignored, so the reward flash is emitted once per
    // completion.
    if (!quest_anchor->is_visible() || _completing) {
        return;
    }
    _completing = true;
    // Fills the counter without lowering it: 3 of 5 becomes 5/5, while 6 of 5 stays at 6.
    quest_current = std::max(quest_current, quest_target);
    _write_counter();
    // process() stops floating the sprite once _completing is set, so without this it would freeze
    // at whatever height it had reached.
    quest_sprite->set_position(QUEST_SPRITE_POS);
    quest_sprite->set_frame(QUEST_HELD_FRAME);
    // A pop still running would fight the completion tween over the anchor's scale.
    if (Tween* pop = Tween::find(quest_anchor, "pop")) {
        pop->kill();
    }
    _spawn_reward_glow();
    emit quest_reward_flash(quest_sprite->global_position());
    Tween::create(quest_anchor, "complete")
        ->property(quest_anchor, "modulate", REWARD_GOLD, 0.14)
        .parallel()
        .property(quest_anchor, "scale", uniform(1.25), 0.14)
        .ease(Easing::BackOut)
        .interval(0.35)
        .property(quest_anchor, "modulate", REWARD_GOLD_GONE, 0.35)
        .callback(this, [this] {
            // Hides first and then restores scale and tint, so the next show_quest() starts from a
            // neutral anchor. The layout comes last because the secrets move into the space the
            // quest leaves.
            quest_anchor->hide();
            quest_anchor->set_scale(1.0);
            quest_anchor->set_modulate(WHITE);
            _completing = false;
            _layout_secrets();
        });
}

void HeroQuestSecretHUD::_spawn_reward_glow() {
    auto* glow = new SpriteElement();
    glow->set_pointer_mode(PointerMode::Ignore);
    set_sheet(glow, quest_sprite->picture());
    glow->set_frame(QUEST_HELD_FRAME);
    glow->set_position(quest_sprite->position());
    glow->set_scale(quest_sprite->scale());
    glow->set_additive(true);
    // As a child of the anchor the glow also takes on its gold tint, its swelling and its fade.
    quest_anchor->add_child(glow);
    Tween::create(glow)
        ->property(glow, "scale", quest_sprite->scale() * 2.4, 0.55)
        .ease(Easing::QuadOut)
        .parallel()
        .property(glow, "opacity", 0.0, 0.55)
        .callback(glow, [glow] { glow->queue_free(); });
}

void HeroQuestSecretHUD::sync_quest(const std::optional<QJsonObject>& quest) {
    // A missing, empty or completed quest all mean that nothing should be shown. A completion
    // already running is left to finish by itself; otherwise the quest disappears without the
    // reward animation.
    if (!quest || quest->isEmpty() || Json::get_bool(*quest, u"completed")) {
        if (quest_anchor->is_visible() && !_completing) {
            if (Tween* pop = Tween::find(quest_anchor, "pop")) {
                pop->kill();
            }
            quest_anchor->hide();
            quest_anchor->set_scale(1.0);
            _layout_secrets();
        }
        return;
    }
    const QJsonObject card = QuestSecretEventRouter::_card(Json::get_string(*quest, u"card_id"));
    const int progress = Json::get_int(*quest, u"progress", 0);
    const int target = Json::get_int(*quest, u"target", 1);
    if (!quest_anchor->is_visible()) {
        show_quest(card, progress, target);
        return;
    }
    if (!card.isEmpty()) {
        quest_card = card;
    }
    // Unlike update_quest_progress() this writes the numbers silently, with no bounce and no frame
    // boost, so repeated syncs do not animate.
    quest_current = progress;
    quest_target = target;
    _write_counter();
}

void HeroQuestSecretHUD::process(double dt) {
    if (!quest_anchor->is_visible() || _completing) {
        return;
    }
    _float_clock += dt;
    quest_sprite->set_position(
        QUEST_SPRITE_POS + QPointF(0, std::sin(_float_clock * QUEST_FLOAT_SPEED) * QUEST_FLOAT_AMPLITUDE));
    const auto step = [this] { return 1.0 / (_boost_frames > 0 ? QUEST_BOOST_FPS : QUEST_IDLE_FPS); };
    _frame_accumulator += dt;
    double length = step();
    // A long frame advances several sprite frames and the remainder carries over, which keeps the
    // speed independent of the frame rate. The length is recomputed inside the loop because the
    // last boosted frame switches the next step back to the idle rate.
    while (_frame_accumulator >= length) {
        _frame_accumulator -= length;
        quest_sprite->set_frame((quest_sprite->frame() + 1) % QUEST_FRAMES);
        if (_boost_frames > 0) {
            --_boost_frames;
            length = step();
        }
    }
}

QList<SecretBadge*> HeroQuestSecretHUD::get_secret_badges() const {
    QList<SecretBadge*> badges;
    for (Element* child : secrets_container->children()) {
        auto* badge = qobject_cast<SecretBadge*>(child);
        // Badges waiting for deletion can still be children; counting them would use up slots and
        // the MAX_SECRETS limit.
        if (badge && !badge->is_queued_for_deletion()) {
            badges << badge;
        }
    }
    return badges;
}

// Falls back to a plain SecretBadge when the template yields nothing or another type, which is
// deleted here. The badge has no parent yet, so the caller must add it to the scene.
SecretBadge* HeroQuestSecretHUD::_make_badge() const {
    Element* made = ElementTemplates::instance().instantiate(SecretBadge::TEMPLATE_NAME);
    if (auto* badge = qobject_cast<SecretBadge*>(made)) {
        return badge;
    }
    delete made;
    return new SecretBadge();
}

void HeroQuestSecretHUD::add_secret(const QJsonObject& secret) {
    _add_secret(secret);
}

SecretBadge* HeroQuestSecretHUD::_add_secret(const QJsonObject& secret) {
    // Counted before the new badge is added, so the float phases run 0, 1.35, 2.7 and the badges
    // bob out of step.
    const qsizetype live = get_secret_badges().size();
    if (live >= MAX_SECRETS) {
        return nullptr;
    }
    SecretBadge* badge = _make_badge();
    // Only the viewer's badges ever carry a card id.
    badge->secret_id = is_local_player ? Json::get_string(secret, u"id") : QString();
    badge->is_local_owner = is_local_player;
    badge->float_phase = double(live) * SECRET_PHASE_STEP;
    secrets_container->add_child(badge);
    connect(badge, &SecretBadge::hover_changed, this, &HeroQuestSecretHUD::_on_secret_hover);
    // Layout runs before the entrance so that the badge appears in its slot.
    _layout_secrets();
    badge->play_entrance();
    return badge;
}

void HeroQuestSecretHUD::sync_secrets(int count, const QJsonArray& ids) {
    // The call is dropped, not queued: while a reveal is running the badge being revealed has
    // already left the container, and a sync would count without it. The next sync after the
    // reveal catches up.
    if (_reveal_count > 0) {
        return;
    }
    count = std::clamp(count, 0, MAX_SECRETS);
    QList<SecretBadge*> badges = get_secret_badges();
    while (badges.size() < count) {
        const qsizetype i = badges.size();
        // Positions beyond the end of the id list get an empty id. With a count of 3 and one id,
        // the second and third badges have none.
        SecretBadge* badge =
            _add_secret(QJsonObject{{"id", i < ids.size() ? Json::to_string(ids.at(i)) : QString()}});
        // _add_secret() returns null at the limit; without the break the loop would never end.
        if (!badge) {
            break;
        }
        badges << badge;
    }
    while (badges.size() > count) {
        SecretBadge* newest = badges.takeLast();
        // Detached at once, so the layout below no longer sees it although the deletion itself is
        // deferred.
        secrets_container->remove_child(newest);
        newest->queue_free();
    }
    if (is_local_player) {
        // Ids belong to positions, not to badges: badges holding A and B with incoming ids B and C
        // become B and C.
        for (qsizetype i = 0; i < badges.size() && i < ids.size(); ++i) {
            badges[i]->secret_id = Json::to_string(ids.at(i));
        }
    }
    _layout_secrets();
}

void HeroQuestSecretHUD::_layout_secrets() {
    secrets_container->set_position(quest_anchor->is_visible() ? SECRETS_X_WITH_QUEST : SECRETS_X_ALONE, 0);
    const QList<SecretBadge*> badges = get_secret_badges();
    for (qsizetype i = 0; i < badges.size(); ++i) {
        SecretBadge* badge = badges[i];
        // Fills row by row. The row comes from an integer division made before the conversion to
        // double, so badge number SECRET_COLUMNS starts the second row at column 0.
        const QPointF slot((i % SECRET_COLUMNS) * SECRET_COLUMN_STEP,
                           SECRET_FIRST_ROW_Y + double(i / SECRET_COLUMNS) * SECRET_ROW_STEP);
        const QPointF now = badge->position();
        const bool far = std::hypot(now.x() - slot.x(), now.y() - slot.y()) > 0.5;
        // A badge still at the origin has not been placed yet and is put straight into its slot;
        // gliding would make it sweep in from the corner. Offsets of half a unit or less are not
        // worth a tween.
        if (far && badge->is_in_scene() && now != QPointF(0, 0)) {
            Tween::create(badge, "glide")
                ->property(badge, "position", slot, GLIDE_SECONDS)
                .ease(Easing::QuadOut);
        } else {
            // An older glide would otherwise pull the badge away from the slot set here.
            if (Tween* glide = Tween::find(badge, "glide")) {
                glide->kill();
            }
            badge->set_position(slot);
        }
    }
}

void HeroQuestSecretHUD::_on_quest_hover(bool hovered) {
    if (!hovered || quest_card.isEmpty()) {
        emit card_preview_dismissed();
        return;
    }
    // Works on a copy, so the progress line is not appended to the stored card again with each
    // hover.
    QJsonObject card = quest_card;
    const QString progress =
        QStringLiteral("Progresso: %1 / %2").arg(quest_current).arg(std::max(quest_target, 1));
    const QString description = Json::get_string(card, u"description");
    card.insert(u"description",
                description.isEmpty() ? progress : description + QStringLiteral("\n\n") + progress);
    emit card_preview_requested(card, quest_hitbox);
}

void HeroQuestSecretHUD::_on_secret_hover(SecretBadge* badge, bool hovered) {
    if (!hovered) {
        _tooltip->hide();
        emit card_preview_dismissed();
        return;
    }
    // Only the owner's badge with a known id shows its card. Other badges, and ids that yield no
    // card, fall through to the generic tooltip.
    if (badge && badge->is_local_owner && !badge->secret_id.isEmpty()) {
        const QJsonObject card = QuestSecretEventRouter::_card(badge->secret_id);
        if (!card.isEmpty()) {
            emit card_preview_requested(card, badge->secret_hitbox);
            return;
        }
    }
    // The size must be settled first, because the placement below measures it.
    _tooltip->set_size(_tooltip->minimum_size());
    const QSizeF size = _tooltip->size();
    const QRectF box = badge && badge->secret_hitbox
                           ? badge->secret_hitbox->global_transform().mapRect(badge->secret_hitbox->rect())
                           : global_transform().mapRect(rect());
    // Outside a tree the assumed width always leaves room on the right, since it needs two gaps
    // beyond the box and has three. The zero height makes y fall back to TOOLTIP_GAP.
    const QSizeF screen = tree() ? tree()->size() : QSizeF(box.right() + size.width() + 3 * TOOLTIP_GAP, 0);
    double x = box.right() + TOOLTIP_GAP;
    // Flips to the left when the right side is too narrow. On a screen 1280 wide, with a box from
    // 1150 to 1200 and a tooltip of 150, the right edge would be 1358, above 1272, so x becomes
    // 992.
    if (x + size.width() > screen.width() - TOOLTIP_GAP) {
        x = box.left() - TOOLTIP_GAP - size.width();
    }
    // The lower bound is applied last, so a tooltip taller than the screen starts at the top gap
    // and runs off the bottom.
    const double y =
        std::max(TOOLTIP_GAP, std::min(box.top(), screen.height() - size.height() - TOOLTIP_GAP));
    _tooltip->set_position(x, y);
    _tooltip->show();
}

Element* HeroQuestSecretHUD::_overlay() {
    // A supplied layer takes precedence; otherwise one layer of our own is created on first use
    // and reused for later reveals.
    if (vfx_layer) {
        return vfx_layer;
    }
    if (!_own_overlay) {
        auto* layer = new Element();
        layer->set_pointer_mode(PointerMode::Ignore);
        layer->set_top_level(true);
        layer->set_position(0, 0);
        add_child(layer, QStringLiteral("VFXOverlayLayer"));
        _own_overlay = layer;
    }
    return _own_overlay;
}

// Only picks a badge; the caller moves it. Without a match, as with opposing badges that carry no
// id, the newest one stands in. Null means there are no badges.
SecretBadge* HeroQuestSecretHUD::_take_badge(const QString& secret_id) const {
    const QList<SecretBadge*> badges = get_secret_badges();
    if (badges.isEmpty()) {
        return nullptr;
    }
    if (!secret_id.isEmpty()) {
        for (SecretBadge* badge : badges) {
            if (badge->secret_id == secret_id) {
                return badge;
            }
        }
    }
    return badges.last();
}

void HeroQuestSecretHUD::on_leave_screen() {
    // A reveal in flight ends at once: its animations stop and it finishes.
    for (const QPointer<Tween>& tween : std::exchange(_reveal_tweens, {})) {
        if (tween) {
            tween->kill();
        }
    }
    QuestSecretHudSatellite::on_leave_screen();
}

// Registers the tween so that on_leave_screen() can stop it. The result is true only if the tween
// ran to its end and the HUD is still in the scene; on false the reveal must wind up.
Task<bool> HeroQuestSecretHUD::_play(Tween* tween) {
    _reveal_tweens << tween;
    const bool finished = co_await wait_tween(tween);
    co_return finished&& is_in_scene();
}

Task<bool> HeroQuestSecretHUD::_wait(double seconds) {
    // Frame by frame rather than one timer, so that leaving the tree ends the hold at once.
    const double end = FrameClock::instance().time() + seconds;
    // The small tolerance keeps rounding in the frame clock from adding one more frame to the
    // hold.
    while (is_in_scene() && FrameClock::instance().time() < end - 1e-9) {
        co_await wait_next_frame();
    }
    co_return is_in_scene();
}

Tween* HeroQuestSecretHUD::_shake(Element* element, const QPointF& base, double amplitude, double seconds) {
    // For 0.14 s this gives 4 steps: right, left, right, base. For 0.16 s it gives 5 steps of
    // 0.032 s. The minimum of 2 guarantees one displacement and the final return to the base
    // point.
    const int steps = std::max(2, int(std::lround(seconds / SHAKE_STEP_SECONDS)));
    Tween* tween = Tween::create(element, "shake");
    for (int i = 0; i < steps; ++i) {
        const QPointF to = i == steps - 1 ? base : base + QPointF(i % 2 == 0 ? amplitude : -amplitude, 0);
        tween->value(element, &Element::global_position, &Element::set_global_position, to, seconds / steps);
    }
    return tween;
}

Element* HeroQuestSecretHUD::_spawn_reveal_card(const QJsonObject& card_data, const QPointF& centre) {
    // Without card data the reveal runs on with the badge alone, so callers must accept null.
    if (card_data.isEmpty()) {
        return nullptr;
    }
    auto* card = new CardUI();
    card->setup(QJsonObject(card_data), false);
    card->set_pointer_mode(PointerMode::Ignore);
    _overlay()->add_child(card);
    card->set_z_relative(false);
    card->set_z_index(Z_REVEAL_CARD);
    QSizeF size = card->size();
    // A card that has not been laid out yet may report no usable size; centring needs a real one.
    if (size.width() <= 10) {
        size = QSizeF(CardUI::WIDTH, CardUI::HEIGHT);
    }
    card->set_size(size);
    card->set_pivot(QPointF(size.width() / 2, size.height() / 2));
    // Placed at full scale, where the top left corner is simply the centre minus half the size.
    // The central pivot then keeps the card in the middle while it grows from the small starting
    // scale.
    card->set_scale(1.0);
    card->set_global_position(centre - QPointF(size.width() / 2, size.height() / 2));
    card->set_scale(0.35 * REVEAL_CARD_BASE_SCALE);
    Tween::create(card, "reveal")
        ->property(card, "scale", uniform(1.12 * REVEAL_CARD_BASE_SCALE), 0.13)
        .ease(Easing::BackOut)
        .property(card, "scale", uniform(REVEAL_CARD_BASE_SCALE), 0.07)
        .ease(Easing::BackOut);
    return card;
}

void HeroQuestSecretHUD::_finish_reveal(const QString& secret_id, int lock_generation) {
    if (clock_owner) {
        // Releases the lock by the generation recorded when this reveal pushed it.
        clock_owner->pop_animation_lock_of(lock_generation);
    }
    // Lowered before the signal is emitted, so a listener that calls sync_secrets() is no longer
    // turned away once the last reveal has ended.
    _reveal_count = std::max(0, _reveal_count - 1);
    _layout_secrets();
    emit secret_reveal_finished(secret_id);
}

// The parameters are taken by value because the coroutine outlives the call and uses them after
// its waits. The badge stages add up to about 0.96 s, with the card appearing after 0.74 s; then
// follow the reading time and a 0.22 s fade.
Task<> HeroQuestSecretHUD::trigger_secret_reveal(QString secret_id, QJsonObject card_data) {
    ++_reveal_count;
    int lock = 0;
    if (clock_owner) {
        clock_owner->push_animation_lock();
        lock = clock_owner->animation_lock_generation();
    }
    _tooltip->hide();
    emit card_preview_dismissed();

    Element* overlay = _overlay();
    SecretBadge* chosen = _take_badge(secret_id);
    // Read before the badge changes parent, then restored afterwards, so the flight starts exactly
    // where the badge was. With no badge left, a new one starts from the first row.
    const QPointF from = chosen ? chosen->global_position()
                                : secrets_container->global_position() + QPointF(0, SECRET_FIRST_ROW_Y);
    QPointer<SecretBadge> badge = chosen ? chosen : _make_badge();
    overlay->add_child(badge);
    badge->set_global_position(from);
    // The badge now belongs to the overlay, so the remaining ones close the gap.
    _layout_secrets();
    // Floating and the sprite's own offset would add to the flight and the shakes and push the
    // badge off the centre.
    badge->floating = false;
    badge->secret_sprite->set_position(0, 0);
    badge->secret_hitbox->set_pointer_mode(PointerMode::Ignore);
    badge->set_z_relative(false);
    badge->set_z_index(Z_REVEAL_BADGE);

    // The badge and the card can be destroyed during any wait; these pointers then turn null,
    // which is why they are tested again after waiting.
    QPointer<Element> card;
    const auto abort = [&] {
        if (badge) {
            badge->queue_free();
        }
        if (card) {
            card->queue_free();
        }
        _finish_reveal(secret_id, lock);
    };
    // Must come before the centre is computed, which needs the tree.
    if (!is_in_scene()) {
        abort();
        co_return;
    }
    const QPointF centre(tree()->size().width() / 2, tree()->size().height() / 2);

    badge->set_frame(1);
    Tween* flight = Tween::create(badge, "reveal");
    flight
        ->value(static_cast<Element*>(badge.data()), &Element::global_position, &Element::set_global_position,
                centre, 0.38)
        .ease(Easing::CubicOut)
        .parallel()
        .property(badge, "scale", uniform(2.1), 0.38)
        .ease(Easing::CubicOut)
        .parallel()
        .property(badge->secret_sprite, "scale", uniform(REVEAL_SPRITE_SCALE), 0.38)
        .ease(Easing::CubicOut);
    bool going = co_await _play(flight);
    if (!going || !badge) {
        abort();
        co_return;
    }

    badge->set_frame(2);
    going = co_await _play(_shake(badge, centre, 6.0, 0.14));
    if (!going || !badge) {
        abort();
        co_return;
    }

    badge->set_frame(3);
    Tween* swell = Tween::create(badge, "swell");
    swell->property(badge, "scale", uniform(2.25), 0.16);
    // Not awaited, since it lasts the same 0.16 s as the shake below. Registering it lets
    // on_leave_screen() stop it too.
    _reveal_tweens << swell;
    going = co_await _play(_shake(badge, centre, 10.0, 0.16));
    if (!going || !badge) {
        abort();
        co_return;
    }

    badge->set_frame(4);
    going = co_await _wait(0.06);
    if (!going || !badge) {
        abort();
        co_return;
    }

    badge->set_frame(5);
    card = _spawn_reveal_card(card_data, centre);
    emit screen_shake_requested(REVEAL_SHAKE_INTENSITY);
    going = co_await _wait(0.08);
    if (!going || !badge) {
        abort();
        co_return;
    }

    badge->set_frame(6);
    going = co_await _wait(0.07);
    if (!going || !badge) {
        abort();
        co_return;
    }

    badge->set_frame(7);
    going = co_await _wait(0.07);
    // The badge is no longer tested: it is about to be removed, and the card can go on without it.
    if (!going) {
        abort();
        co_return;
    }
    if (badge) {
        badge->queue_free();
    }

    going = co_await _wait(REVEAL_READ_SECONDS);
    if (!going) {
        abort();
        co_return;
    }
    if (card) {
        going = co_await _play(&Tween::create(card, "fade")->property(card, "opacity", 0.0, 0.22));
        if (card) {
            card->queue_free();
        }
        if (!going) {
            // The card is already queued for deletion at this point, so only the lock, the count
            // and the signal remain to be settled.
            _finish_reveal(secret_id, lock);
            co_return;
        }
    }
    _finish_reveal(secret_id, lock);
}
