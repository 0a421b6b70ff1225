/*
 * Turns the session's deck selection into the lobby's hero picture and four lines of text.
 * build_stage and build_texts have to run before layout or refresh, which use the elements without
 * a null check. refresh updates the picture first and then the texts, whose wording comes from the
 * static functions; these take plain values and accept a null catalogue.
 */
#include "ui/lobby/lobby_showcase.h"

#include "core/card_database.h"
#include "core/game_session.h"
#include "platform/json.h"
#include "platform/scene/controls/box_container.h"
#include "platform/scene/controls/label.h"
#include "platform/scene/controls/picture_rect.h"
#include "platform/time/tween.h"
#include "ui/lobby/lobby_style.h"
#include "ui/lobby/saved_deck_gallery.h"

namespace {
const QString SEPARATOR = QStringLiteral("  ·  ");
const QString IROKO = QStringLiteral("orixa_iroko");
const QString DEFAULT_CLASS = QStringLiteral("CHUPACABRA");
} // namespace

// "Ana, a Bela" gives "Ana"; a name without a comma comes back whole, and one that starts with a
// comma comes back empty.
QString LobbyShowcase::cut_before_comma(const QString& name) {
    const qsizetype comma = name.indexOf(u',');
    return (comma < 0 ? name : name.left(comma)).trimmed();
}

// Builds the pieces and the match total side by side. With 40 cards, a patron other than Iroko
// with 3 devotion cards, and the Conde, the total is 40 + 1 + 3 + 10 = 54.
QString LobbyShowcase::summary_text(const CardDatabase* catalogue, const QString& hero_id,
                                    const QStringList& cards, const QString& orixa_id, bool has_conde) {
    const int n = int(cards.size());
    QStringList pieces{QStringLiteral("%1 cartas no baralho").arg(n)};
    // An empty card list counts as a full deck in the total, although the first piece still says 0
    // cards.
    int match_count = n == 0 ? SavedDeckGallery::DECK_SIZE : n;
    if (!orixa_id.isEmpty()) {
        const QJsonObject patron = catalogue ? catalogue->get_card(orixa_id) : QJsonObject();
        const QJsonObject hero = catalogue ? catalogue->get_hero(hero_id) : QJsonObject();
        // The default class stands in for a missing field here and for an empty one in the
        // devotion lookup below, so the lookup is not made with an empty class.
        const QString hero_class = Json::get_string(hero, u"hero_class", DEFAULT_CLASS);
        const int devotions =
            catalogue ? int(catalogue
                                ->get_devotion_cards_for(hero_class.isEmpty() ? DEFAULT_CLASS : hero_class,
                                                         orixa_id)
                                .size())
                      : 0;
        const QString name = Json::get_string(patron, u"name");
        // Iroko is announced as a ritual reward and is not added to the total as a card; the
        // devotion cards found for it are still added below.
        if (orixa_id == IROKO) {
            pieces << QStringLiteral("✦ %1 (Ritual 6x -> Mão)").arg(name);
        } else {
            match_count += 1;
            pieces << (devotions == 0
                           ? QStringLiteral("✦ %1").arg(name)
                           : QStringLiteral("✦ %1 (+%2 Devoções)").arg(name, QString::number(devotions)));
        }
        match_count += devotions;
    }
    if (has_conde) {
        match_count += 10;
        pieces << QStringLiteral("👑 O Conde (+10)");
    }
    return QStringLiteral("%1  ·  %2 na partida").arg(pieces.join(SEPARATOR), QString::number(match_count));
}

// Without a catalogue or a known hero name the line starts with "Herói"; the patron piece appears
// whenever an id is set, even if its name cannot be found.
QString LobbyShowcase::hero_line(const CardDatabase* catalogue, const QString& hero_id,
                                 const QString& orixa_id, bool has_conde) {
    const QJsonObject hero = catalogue ? catalogue->get_hero(hero_id) : QJsonObject();
    const QString hero_name = Json::get_string(hero, u"name");
    QStringList pieces{hero_name.isEmpty() ? QStringLiteral("Herói") : hero_name};
    if (!orixa_id.isEmpty()) {
        const QJsonObject patron = catalogue ? catalogue->get_card(orixa_id) : QJsonObject();
        pieces << QStringLiteral("Patrono: ") + cut_before_comma(Json::get_string(patron, u"name"));
    }
    if (has_conde) {
        pieces << QStringLiteral("com O Conde");
    }
    return pieces.join(SEPARATOR);
}

LobbyShowcase::LobbyShowcase(GameSession* session, CardDatabase* catalogue, bool mobile, QObject* parent)
    : QObject(parent), _session(session), _catalogue(catalogue), _mobile(mobile) {}

int LobbyShowcase::_fs(int size) const {
    return LobbyStyle::font_size(size, _mobile);
}

void LobbyShowcase::build_stage(Element* screen) {
    _hero_stage = new Control(screen);
    // The covering picture can be larger than the stage, starts its slide 40 units to the left and
    // is scaled by the menu's breathing animation, so it is clipped to keep it off the rest of the
    // page.
    _hero_stage->set_clip(ClipShape::Rect);
    _hero_art = new PictureRect(_hero_stage);
    _hero_art->set_stretch(StretchMode::KeepAspectCovered);
}

void LobbyShowcase::build_texts(BoxContainer* left) {
    _deck_kicker = new Label(QString(), _fs(15));
    _deck_kicker->set_font_size(_fs(15), true);
    _deck_kicker->set_colour(LobbyStyle::GOLD);
    left->add_child(_deck_kicker);
    _deck_name_lbl = new Label(QString(), _fs(56));
    _deck_name_lbl->set_font_size(_fs(56), true);
    _deck_name_lbl->set_colour(LobbyStyle::TEXT);
    _deck_name_lbl->set_outline(3, QColor(0, 0, 0, 180));
    _deck_name_lbl->set_autowrap(true);
    left->add_child(_deck_name_lbl);
    _deck_sub_lbl = new Label(QString(), _fs(20));
    _deck_sub_lbl->set_colour(LobbyStyle::TEXT);
    // A long hero line wraps rather than widening the page past the window.
    _deck_sub_lbl->set_autowrap(true);
    left->add_child(_deck_sub_lbl);
    _patron_summary_lbl = new Label(QString(), _fs(14));
    _patron_summary_lbl->set_colour(LobbyStyle::MUTED);
    _patron_summary_lbl->set_autowrap(true);
    left->add_child(_patron_summary_lbl);
}

void LobbyShowcase::layout(const QSizeF& screen) {
    _hero_stage->set_rect(QRectF(0, 0, screen.width() * 0.64, screen.height()));
    const QSizeF stage = _hero_stage->size();
    _hero_art->set_size(stage);
    // Scaling works around this point, halfway across and 35 % down, so the upper middle of the
    // picture stays still while its edges move.
    _hero_art->set_pivot(QPointF(stage.width() / 2.0, stage.height() * 0.35));
}

void LobbyShowcase::refresh(bool has_saved_selection) {
    // The picture follows the session's selected hero even when no saved deck is equipped, so it
    // is updated before the early return below.
    _refresh_picture();
    if (!has_saved_selection) {
        _deck_kicker->set_text(QStringLiteral("NENHUM BARALHO EQUIPADO"));
        _deck_name_lbl->set_text(QStringLiteral("Escolha um baralho"));
        _deck_sub_lbl->set_text(QStringLiteral("Toque num dos seus baralhos abaixo para equipar."));
        _patron_summary_lbl->set_text(QString());
        return;
    }
    _deck_kicker->set_text(QStringLiteral("BARALHO EQUIPADO"));
    const QString name = _session->selected_deck_name;
    _deck_name_lbl->set_text(name.isEmpty() ? QStringLiteral("Baralho") : name);
    _deck_sub_lbl->set_text(hero_line(_catalogue, _session->selected_hero_id, _session->selected_orixa_id,
                                      _session->selected_has_conde_quest));
    _patron_summary_lbl->set_text(summary_text(_catalogue, _session->selected_hero_id,
                                               _session->selected_deck_cards, _session->selected_orixa_id,
                                               _session->selected_has_conde_quest));
}

void LobbyShowcase::_refresh_picture() {
    const QJsonObject hero = _catalogue ? _catalogue->get_hero(_session->selected_hero_id) : QJsonObject();
    const QString art_key = Json::get_string(hero, u"art_key");
    // The flag tells the first call from a later one: an empty art key equals the initial
    // _shown_art_key, and without the flag the first picture would never be set. Later refreshes
    // with the same key stop here, so they do not restart the animation.
    if (_has_shown_art && art_key == _shown_art_key) {
        return;
    }
    _has_shown_art = true;
    _shown_art_key = art_key;
    _hero_art->set_picture(_catalogue ? _catalogue->get_hero_texture(art_key) : QImage());
    // Outside the scene the picture is set at once, with its opacity and position left as they
    // are.
    if (_hero_stage->is_in_scene()) {
        _hero_art->set_opacity(0.0);
        _hero_art->set_x(-40);
        Tween* tween = Tween::create(_hero_stage, "hero_swap");
        tween->property(_hero_art, "opacity", 1.0, 0.45).ease(Easing::CubicOut);
        // The slide runs beside the fade and lasts 0.1 seconds longer, so the picture is fully
        // opaque just before it comes to rest.
        tween->parallel().property(_hero_art, "x", 0.0, 0.55).ease(Easing::CubicOut);
    }
}
