/*
 * Turns the card catalogue and fixed tables into one flat list of pictures and sounds, each with
 * its packaged path and a closure that produces the file's bytes. Building the list paints and
 * synthesises nothing; that work happens when a closure is called, which may be on another thread
 * and after the builder is gone. The section functions append to one shared builder in the order
 * build calls them. A fixed set of extra art subjects is merged into a copy of the catalogue
 * first, so they are painted the same way as its cards.
 */
#include "asset_manifest.h"

#include "art_painter.h"
#include "class_palette.h"
#include "effect_painter.h"
#include "frame_painter.h"
#include "paint_kit.h"
#include "sheet_painter.h"
#include "sound_synth.h"
#include "sound_writer.h"

#include <QPainter>
#include <array>

namespace {

using Shape = EffectPainter::Shape;
using Part = EffectPainter::Part;

// Collects entries; the helpers for effects, parts and arms all go through picture. Every closure
// must hold copies of what it needs, because build returns only the entries and the builder dies
// with it. Reading a member of this class inside a [=] lambda would capture this and leave it
// dangling.
class Builder {
public:
    // Kept in the order of the calls. Paths are not checked for duplicates, so each has to be used
    // once; two entries with one path could be written by two workers at the same time.
    QList<AssetEntry> entries;

    // Width and height are only recorded in the entry, not applied to the image, so paint has to
    // return a picture of that size itself. Columns and rows give the grid of a sprite sheet, and
    // the default of 1 by 1 stands for a single picture.
    void picture(const QString& path, int width, int height, std::function<QImage()> paint, int columns = 1,
                 int rows = 1) {
        AssetEntry entry;
        entry.path = path;
        entry.size = QSize(width, height);
        entry.columns = columns;
        entry.rows = rows;
        // The painter is moved into the closure and PNG encoding happens there as well, so both
        // costs fall on the thread that calls make.
        entry.make = [paint = std::move(paint)] { return PaintKit::png(paint()); };
        entries.append(entry);
    }

    // Shape, size and colour are captured by value, since the caller's locals are gone by the time
    // the picture is painted.
    void effect(const QString& path, Shape shape, int width, int height, const QColor& colour) {
        picture(path, width, height,
                [=] { return EffectPainter::effect(shape, QSize(width, height), colour); });
    }

    // Mirroring flips the finished picture left to right, so the painter needs to know only one
    // orientation and the result is an exact reflection of it.
    void part(const QString& path, Part part, int width, int height, const QColor& base, const QColor& accent,
              bool mirrored = false) {
        picture(path, width, height, [=] {
            const QImage image = EffectPainter::part(part, QSize(width, height), base, accent);
            return mirrored ? image.mirrored(true, false) : image;
        });
    }

    // Joint and hand are points in the picture's own pixels, counted from its top left corner.
    // This serves limbs whose hand has to land on a given spot, which part cannot express.
    void arm(const QString& path, int width, int height, QPointF joint, QPointF hand, const QColor& base,
             const QColor& accent) {
        picture(path, width, height,
                [=] { return EffectPainter::limb_between(QSize(width, height), joint, hand, base, accent); });
    }

    // The path decides everything: the file name without its extension selects what SoundSynth
    // renders, and the extension selects the encoder. For example, assets/sfx/batalha/draw_2.wav
    // gives the name draw_2 and WAV output. Renaming a file therefore also changes which sound is
    // asked for.
    void sound(const QString& path) {
        AssetEntry entry;
        entry.path = path;
        entry.kind = AssetEntry::Kind::Sound;
        const QString file = path.section(QLatin1Char('/'), -1);
        const QString name = file.section(QLatin1Char('.'), 0, 0);
        // Anything that does not end in lower-case .ogg is encoded as WAV, whatever its extension
        // says.
        const bool ogg = file.endsWith(QLatin1String(".ogg"));
        entry.make = [name, ogg] {
            const std::vector<float> samples = SoundSynth::render(name);
            return ogg ? SoundWriter::ogg(samples, SoundSynth::SAMPLE_RATE)
                       : SoundWriter::wav(samples, SoundSynth::SAMPLE_RATE);
        };
        entries.append(entry);
    }
};

// One row of a rig's table. The name becomes the file name without .png, and the size is that of
// the picture in pixels.
struct RigPart {
    const char* name;
    Part part;
    int width;
    int height;
};

// Figure pictures of each rig, named after their template element in snake case; the rig's
// template gives the picture of each element from this folder. Wings spread up and outward from
// their root: a right wing toward the right, a left one (mirrored) toward the left.
void rig(Builder& builder, const QString& folder, const QColor& base, const QColor& accent, int medallion,
         std::initializer_list<RigPart> parts) {
    const QString dir = QStringLiteral("assets/hero_power/") + folder + QLatin1Char('/');
    // A size of 0 means the rig gets no base_medallion.png.
    if (medallion > 0) {
        builder.part(dir + "base_medallion.png", Part::Medallion, medallion, medallion, base, accent);
    }
    // The storage of an initializer_list lasts only until the call ends; that is enough because
    // the loop copies sizes and colours into the closures.
    for (const RigPart& part : parts) {
        const QString name = QString::fromLatin1(part.name);
        // Only wings whose name ends in _left are flipped. That covers wing_left and
        // wing_light_left, while left_arm fails both tests and the cape, a wing without the
        // suffix, is drawn as it is.
        builder.part(dir + name + ".png", part.part, part.width, part.height, base, accent,
                     name.endsWith(QLatin1String("_left")) && part.part == Part::Wing);
    }
}

void card_and_hero_art(Builder& builder, const AssetCatalogue& catalogue) {
    // Adding the extra subjects to a copy leaves the caller's catalogue as it was, and lets one
    // loop below paint both kinds.
    AssetCatalogue art = catalogue;
    for (const ArtSubject& subject : AssetManifest::client_art_subjects()) {
        art.add_card(subject);
    }
    for (const ArtSubject& subject : art.cards()) {
        // The subject is captured by value because art is gone when the picture is painted. Its
        // key becomes the file name, so changing a key moves the file.
        builder.picture("assets/art/cards/" + subject.key + ".png", ArtPainter::CARD_SIZE,
                        ArtPainter::CARD_SIZE, [subject] { return ArtPainter::card(subject); });
    }
    for (const ArtSubject& subject : art.heroes()) {
        builder.picture("assets/art/heroes/" + subject.key + ".png", ArtPainter::HERO_SIZE,
                        ArtPainter::HERO_SIZE, [subject] { return ArtPainter::hero(subject); });
    }
    for (const PortraitSheet& sheet : art.portrait_sheets()) {
        // A sheet holds ten cells, five across and two down. Its size is computed from the cell,
        // so the grid divides evenly. The path comes from the sheet itself instead of being built
        // here.
        builder.picture(
            sheet.path, ArtPainter::PORTRAIT_CELL_WIDTH * 5, ArtPainter::PORTRAIT_CELL_HEIGHT * 2,
            [sheet] { return ArtPainter::portrait_sheet(sheet); }, 5, 2);
    }
}

// The class key goes into both the file name and the painter call, so a class added to
// ClassPalette::frame_classes gets all five of its pictures with no change here.
void frames(Builder& builder) {
    builder.picture("assets/art/board_bg.png", 1920, 1080, [] { return ArtPainter::board_background(); });
    const QString dir = QStringLiteral("assets/art/frames/");
    for (const QString& class_key : ClassPalette::frame_classes()) {
        // class_key is a reference, but [=] copies the QString it refers to, so the closure does
        // not depend on the list being walked.
        builder.picture(dir + "frame_" + class_key + ".png", 360, 504,
                        [=] { return FramePainter::card_frame(class_key); });
        builder.picture(dir + "mana_" + class_key + ".png", 92, 92,
                        [=] { return FramePainter::mana_gem(class_key); });
        builder.picture(dir + "atk_" + class_key + ".png", 96, 96,
                        [=] { return FramePainter::attack_icon(class_key); });
        builder.picture(dir + "hp_" + class_key + ".png", 280, 280,
                        [=] { return FramePainter::health_icon(class_key); });
        builder.picture(dir + "token_" + class_key + ".png", 118, 140,
                        [=] { return FramePainter::token_frame(class_key); });
    }
    for (const QString& state :
         {QStringLiteral("normal"), QStringLiteral("guardiao"), QStringLiteral("peconha")}) {
        // The state pictures share the 118 by 140 size of the class token frames above; changing
        // one without the other would make them stop matching.
        builder.picture(dir + "token_state_" + state + ".png", 118, 140,
                        [=] { return FramePainter::token_state(state); });
    }
}

// The sizes here are those of whole sheets and must divide evenly by the grid: 1240 by 560 in 5 by
// 2 gives cells of 248 by 280, and 952 by 714 in 4 by 3 gives 238 by 238. The painters are not
// told the size, so a change here has to be made in SheetPainter too.
void sheets(Builder& builder) {
    const QString dir = QStringLiteral("assets/tokens/");
    builder.picture(dir + "06_SpriteSheet_VFX_Invocacao_e_Destruicao_5x2.png", 1240, 560,
                    SheetPainter::token_summon_and_death, 5, 2);
    builder.picture(dir + "07_SpriteSheet_Oval_Vertical_Estados_Base_e_Destruicao_4x2.png", 992, 560,
                    SheetPainter::token_base_states, 4, 2);
    builder.picture(dir + "08_SpriteSheet_Oval_Vertical_8_Estados_Especiais_4x2.png", 992, 560,
                    SheetPainter::token_special_states, 4, 2);
    builder.picture(dir + "09_SpriteSheet_Moldes_Poderes_Heroicos_Base_e_Conde_5x2.png", 1400, 560,
                    SheetPainter::base_molds, 5, 2);
    builder.picture(dir + "10_SpriteSheet_Moldes_Poderes_Cartas_Heroicas_e_Ossain_5x2.png", 1400, 560,
                    SheetPainter::corrupted_molds, 5, 2);
    // pair_molds takes a class key, so a lambda is needed to fit the argument-free painter that
    // picture expects; sheets without arguments pass their function directly.
    builder.picture(
        dir + "11_SpriteSheet_Moldes_Poder_Heroico_Soberano_Esporos_2x1.png", 560, 280,
        [] { return SheetPainter::pair_molds("SOBERANO_DOS_ESPOROS"); }, 2, 1);
    builder.picture(dir + "12_SpriteSheet_Poder_Heroico_5_Elixires_e_Gemas_5x2.png", 1400, 560,
                    SheetPainter::elixir_molds, 5, 2);
    builder.picture(dir + "13_SpriteSheet_Estados_Alquimicos_e_VFX_4x2.png", 992, 560,
                    SheetPainter::token_alchemy_states, 4, 2);
    builder.picture(dir + "14_SpriteSheet_Animacao_Giro_Poder_Heroico_1s_5x2.png", 1400, 560,
                    SheetPainter::elixir_spin, 5, 2);
    builder.picture(dir + "15_SpriteSheet_Estados_Nauticos_e_Canhoes_4x2.png", 992, 560,
                    SheetPainter::token_nautical_states, 4, 2);
    builder.picture(
        dir + "16_SpriteSheet_Moldes_Poder_Heroico_Anhanga_2x1.png", 560, 280,
        [] { return SheetPainter::pair_molds("ANHANGA"); }, 2, 1);
    builder.picture(dir + "despertar/hero_powers_v2_4x3.png", 952, 714, SheetPainter::awakening_molds, 4, 3);
    builder.picture(dir + "necromante/necromante_power_molds_4x1.png", 1120, 280,
                    SheetPainter::necromancy_molds, 4, 1);
    builder.picture(dir + "navio_pirata/01_Base_Poder_Heroico_Vazia.png", 296, 296,
                    SheetPainter::cannon_base);
    builder.picture(dir + "navio_pirata/02_Canhao_Torre_Base_0_Graus.png", 296, 296,
                    [] { return SheetPainter::cannon_turret(false); });
    builder.picture(dir + "navio_pirata/03_Canhao_Torre_Supercarregado_0_Graus.png", 296, 296,
                    [] { return SheetPainter::cannon_turret(true); });
    // Four columns give cells of 384 by 704. The file name states the sheet's size and grid too,
    // so name, size and grid have to change together.
    builder.picture(dir + "navio_pirata/SpriteSheet_Canhao_Disparo_4x1_Transparente_1536x704.png", 1536, 704,
                    SheetPainter::cannon_firing, 4, 1);
    // The two quest_secret sheets have different cells: 768 / 4 = 192 wide here and 1024 / 4 = 256
    // wide below, both 288 high.
    builder.picture("assets/ui/quest_secret/SpriteSheet_Missao_Exclamacao_4x2.png", 768, 576,
                    SheetPainter::quest_sheet, 4, 2);
    builder.picture("assets/ui/quest_secret/SpriteSheet_Segredo_Interrogacao_4x2.png", 1024, 576,
                    SheetPainter::secret_sheet, 4, 2);
}

// An effect is described by shape, size and colour alone, so heroes share shapes such as Burst and
// Beam and differ in tint. The bishop's heads and staffs are made here and not in rig_figures,
// because their gold and the staff's height are worked out from the level.
void hero_power_effects(Builder& b) {
    const QString root = QStringLiteral("assets/hero_power/");
    const QColor white(0xff, 0xff, 0xff);
    const QColor warm(0xff, 0xf0, 0xd0);
    // Count
    const QStringList relics{
        "relic_01_anel_rubi",         "relic_02_capa_veludo",          "relic_03_calice_negro",
        "relic_04_medalhao_lua",      "relic_05_adaga_cerimonial",     "relic_06_coroa_espinhos",
        "relic_07_grimorio_proibido", "relic_08_ampulheta_eternidade", "relic_09_coracao_imortal"};
    // The hue steps by 40 degrees, so nine relics run from 0 to 320 and spread evenly round the
    // colour circle. The modulo keeps the hue in range if the list grows, but a tenth relic would
    // get 0 again and share the first one's colour.
    for (int i = 0; i < relics.size(); ++i) {
        b.effect(root + "count/relics/" + relics[i] + ".png", Shape::Gem, 128, 128,
                 QColor::fromHsv((i * 40) % 360, 200, 230));
    }
    b.effect(root + "count/ui/pacto_eternidade_seal.png", Shape::Seal, 128, 128, QColor(0xa0, 0x14, 0x28));
    b.effect(root + "count/effects/vfx_pulso_energia_particulas.png", Shape::Glow, 256, 256, white);
    b.effect(root + "count/effects/vfx_correntes_rompendo.png", Shape::Chains, 256, 256, warm);
    b.effect(root + "count/effects/vfx_explosao_dourada_conclusao.png", Shape::Burst, 256, 256,
             QColor(0xff, 0xd8, 0x70));
    b.effect(root + "count/sovereignty/vfx_banquete_feixe.png", Shape::Beam, 64, 256,
             QColor(0xff, 0x80, 0x90));
    b.effect(root + "count/sovereignty/vfx_banquete_explosao.png", Shape::Burst, 256, 256,
             QColor(0xff, 0x90, 0x98));
    b.effect(root + "count/sovereignty/vfx_guarda_real_impacto.png", Shape::Halo, 256, 256, warm);
    // Alchemist
    const QStringList potions{"ruby", "iron", "acid", "vital", "ether"};
    // Matched to potions by index: ruby takes the first colour and ether the last. Both lists must
    // keep the same length and order, since the loop below counts potions and uses the same number
    // for elixirs.
    const QList<QColor> elixirs{QColor::fromRgbF(1.0, 0.25, 0.22), QColor::fromRgbF(0.78, 0.88, 1.0),
                                QColor::fromRgbF(0.32, 1.0, 0.35), QColor::fromRgbF(1.0, 0.84, 0.25),
                                QColor::fromRgbF(0.35, 0.62, 1.0)};
    for (int i = 0; i < potions.size(); ++i) {
        b.effect(root + "alchemist/potion_" + potions[i] + ".png", Shape::Flask, 96, 128, elixirs[i]);
    }
    b.effect(root + "alchemist/vfx_potion_splash.png", Shape::Splash, 256, 256, warm);
    b.effect(root + "alchemist/vfx_philosopher_gem.png", Shape::Gem, 128, 128, QColor(0xff, 0x70, 0x70));
    b.effect(root + "alchemist/active_potion_glow.png", Shape::Glow, 64, 64, white);
    // Bishop
    for (int level = 1; level <= 3; ++level) {
        // darker divides the brightness by its percentage: level 1 gets 140, level 2 gets 120, and
        // level 3 gets 100, which leaves the colour unchanged. The gold therefore grows brighter
        // with the level.
        const QColor gold = QColor(0xff, 0xe0, 0x70).darker(100 + (3 - level) * 20);
        b.part(root + QString("bishop/head_lvl%1.png").arg(level), Part::Head, 128, 160,
               QColor(0xf0, 0xe8, 0xd0), gold);
        // The orb (the prop's knob, 0.14 of the height from the top) 80, 77 and 58.5 above the centre.
        const int staff_height = std::array{222, 214, 162}[size_t(level - 1)];
        // The knob lies 0.5 - 0.14 = 0.36 of the height above the centre: 222 gives 79.9, 214
        // gives 77.0 and 162 gives 58.3. A new orb position has to be turned into a picture height
        // the same way.
        b.part(root + QString("bishop/staff_lvl%1.png").arg(level), Part::Prop, 96, staff_height,
               QColor(0xc8, 0xa0, 0x50), gold);
    }
    b.effect(root + "bishop/vfx_light_beam.png", Shape::Beam, 64, 256, warm);
    b.effect(root + "bishop/vfx_light_impact.png", Shape::Burst, 256, 256, warm);
    b.effect(root + "bishop/vfx_heal_shield_halo.png", Shape::Halo, 256, 256, warm);
    // Dragon
    b.effect(root + "dragon/vfx_fire_jet.png", Shape::Beam, 96, 420, QColor(0xff, 0xa0, 0x40));
    b.effect(root + "dragon/vfx_fire_cone.png", Shape::Cone, 375, 422, QColor(0xff, 0x70, 0x20));
    // Ginga
    b.effect(root + "ginga/vfx_golden_glow_aura.png", Shape::Glow, 128, 128, QColor(0xff, 0xe0, 0x80));
    b.effect(root + "ginga/vfx_stat_swap_ring.png", Shape::Ring, 256, 256, QColor(0xff, 0xe8, 0xa0));
    // Hunter
    b.effect(root + "hunter/arrow_projectile_vfx.png", Shape::Glow, 128, 128, QColor(0xe0, 0xff, 0xd0));
    b.effect(root + "hunter/reticle_marked_prey.png", Shape::Reticle, 128, 128, QColor(0xff, 0x50, 0x40));
    // Invader
    b.effect(root + "invader/vfx_abduction_reticle.png", Shape::Reticle, 256, 256, QColor(0xb0, 0xff, 0xa0));
    b.effect(root + "invader/vfx_heat_ray_beam.png", Shape::Beam, 64, 256, QColor(0xff, 0xb0, 0x90));
    b.effect(root + "invader/vfx_heat_impact.png", Shape::Burst, 256, 256, QColor(0xff, 0xc0, 0xa0));
    b.effect(root + "invader/vfx_biomass_orb.png", Shape::Orb, 128, 128, QColor(0x90, 0x30, 0x28));
    // Necromancer
    b.effect(root + "necromancer/vfx_stitched_skull.png", Shape::Skull, 128, 128, QColor(0x30, 0x80, 0x70));
    b.effect(root + "necromancer/vfx_grave_rift.png", Shape::Rift, 256, 128, QColor(0x80, 0xff, 0xd8));
    b.effect(root + "necromancer/vfx_suture_burst.png", Shape::Burst, 256, 256, QColor(0xd0, 0xff, 0xf0));
    b.effect(root + "necromancer/vfx_spectral_thread_beam.png", Shape::Beam, 64, 256,
             QColor(0xc0, 0xff, 0xf0));
    // Spore sovereign
    b.effect(root + "spore_sovereign/vfx_spore_projectile.png", Shape::Spore, 96, 96,
             QColor(0x9a, 0xd0, 0x5a));
    b.effect(root + "spore_sovereign/vfx_parasitized_ring.png", Shape::Ring, 192, 192,
             QColor(0xa8, 0xe0, 0x70));
    b.effect(root + "spore_sovereign/vfx_spore_burst.png", Shape::Burst, 256, 256, QColor(0xe0, 0xff, 0xc0));
    b.effect(root + "spore_sovereign/vfx_mycelium_link.png", Shape::Beam, 64, 256, QColor(0xe8, 0xd8, 0xff));
    b.effect(root + "spore_sovereign/vfx_cryogenic_burst.png", Shape::Burst, 256, 256,
             QColor(0xd0, 0xf0, 0xff));
    // Tactical master
    b.effect(root + "tactical_master/vfx_tracer_bullet.png", Shape::Tracer, 80, 48, QColor(0xff, 0xe0, 0x90));
    // Warlock
    b.effect(root + "warlock/vfx_soul_orb.png", Shape::Orb, 128, 128, QColor(0x90, 0x60, 0xff));
    b.effect(root + "warlock/vfx_blood_pact_circle.png", Shape::Halo, 256, 256, QColor(0xff, 0x90, 0x90));
    b.effect(root + "warlock/vfx_soul_drain_tendril.png", Shape::Beam, 64, 256, QColor(0xe0, 0xc0, 0xff));
    b.effect(root + "warlock/vfx_abyssal_burst.png", Shape::Burst, 256, 256, QColor(0xe0, 0xc8, 0xff));
    // 120 by 168 has the same 5 to 7 shape as the 360 by 504 card frames, at a third of their
    // size.
    b.effect(root + "warlock/vfx_burning_card.png", Shape::BurningCard, 120, 168, QColor(0xff, 0x80, 0x20));
}

// Each block scopes its own base and accent, so the names can be reused and a rig cannot pick up
// the colours of the one before it. Parts that fill their picture in a standard way go through
// rig; limbs that must meet a given point go through arm, with the colours of the same figure.
void rig_figures(Builder& b) {
    // std::pair deduces plain values here, so the bindings below own copies of the colours.
    const auto colours = [](const char* class_key) {
        return std::pair{ClassPalette::base(class_key), ClassPalette::accent(class_key)};
    };
    {
        const auto [base, accent] = colours("CONDE");
        // aura_02 to aura_04 have the same side of 330 as the medallion, so their edges line up
        // with it when they share its centre.
        rig(b, "count", base, accent, 330,
            {{"aura_02", Part::Aura, 330, 330},
             {"aura_03", Part::Aura, 330, 330},
             {"aura_04", Part::Aura, 330, 330},
             {"portal", Part::Aura, 200, 200},
             {"portal_particle", Part::Aura, 32, 32},
             {"cape", Part::Wing, 180, 200},
             {"torso", Part::Torso, 220, 270},
             {"head", Part::Head, 80, 96},
             {"left_arm", Part::Limb, 40, 120},
             {"right_arm", Part::Limb, 40, 120},
             {"whisper_cards", Part::Panel, 90, 120},
             {"socket_glow", Part::Aura, 64, 64}});
    }
    {
        const auto [base, accent] = colours("O_ALQUIMISTA");
        // For the arms, 0.96 * 198 - 60 / 4 gives 175.1 and 0.96 * 206 - 15 gives 182.8, while the
        // ladle's 0.86 * 204 gives 175.4. The palm and the bowl thus reach the same height, so
        // left_arm and ladle have to change together.
        rig(b, "alchemist", base, accent, 330,
            {{"aura_lvl1", Part::Aura, 200, 200},
             {"aura_lvl2", Part::Aura, 200, 200},
             {"aura_lvl3", Part::Aura, 200, 200},
             {"gem_slot", Part::Medallion, 96, 96},
             {"cauldron", Part::Panel, 200, 150},
             {"brew_swirl", Part::Aura, 256, 256},
             {"torso", Part::Torso, 200, 240},
             {"head", Part::Head, 120, 150},
             // Drawn up from the joint at the bottom edge: the limb's tip ball lies 0.96 h - w / 4
             // above it (the palm at 175, the fist at 183), the prop's knob 0.86 h (the bowl at 175).
             {"left_arm", Part::Limb, 60, 198},
             {"right_arm", Part::Limb, 60, 206},
             {"ladle", Part::Prop, 60, 204}});
    }
    {
        const auto [base, accent] = colours("O_BISPO");
        // The medallion size is 0 because this table brings its own base pictures. Arms, heads and
        // staffs are not in it: the arms are added further down through arm, the other two by
        // hero_power_effects.
        rig(b, "bishop", base, accent, 0,
            {{"base_lvl1", Part::Medallion, 230, 230},
             {"base_lvl2", Part::Medallion, 236, 236},
             {"base_lvl3", Part::Medallion, 243, 243},
             {"base_ossain", Part::Medallion, 231, 231},
             {"base_glow", Part::Aura, 330, 330},
             {"ground_shadow", Part::Shadow, 200, 80},
             {"aura_lvl1_ring", Part::Aura, 300, 300},
             {"wing_left", Part::Wing, 200, 220},
             {"wing_right", Part::Wing, 200, 220},
             {"aura_lvl3_seraph", Part::Aura, 330, 330},
             {"wing_light_left", Part::Wing, 160, 180},
             {"wing_light_right", Part::Wing, 160, 180},
             {"tome", Part::Panel, 90, 110},
             {"tome_glow", Part::Aura, 140, 140},
             {"torso", Part::Torso, 200, 230}, // the shoulders at x ±95 on it
             {"orb_glow", Part::Aura, 96, 96},
             {"orb_flash", Part::Aura, 128, 128}});
    }
    // This rig gives its colours directly instead of asking ClassPalette, so a change to the
    // palette does not reach it.
    rig(b, "dragon", QColor(0x9a, 0x2a, 0x18), QColor(0xff, 0xb0, 0x40), 331,
        {{"torso", Part::Torso, 160, 200},
         {"wing_left", Part::Wing, 220, 180},
         {"wing_right", Part::Wing, 220, 180},
         {"head_idle", Part::Head, 140, 140},
         {"head_attack", Part::Head, 140, 160},
         {"tail", Part::Limb, 80, 200}});
    {
        const auto [base, accent] = colours("MESTRE_GINGA");
        // The arms are not in this table; they are added below, where shoulders and hands are
        // given as points.
        rig(b, "ginga", base, accent, 330,
            {{"glow_aura", Part::Aura, 280, 280},
             {"capoeira_shadow", Part::Shadow, 160, 70},
             {"torso", Part::Torso, 220, 230}, // wide enough for the shoulders at x ±100
             {"head", Part::Head, 110, 130},
             {"flip_trail", Part::Aura, 240, 240},
             {"backflip_arch", Part::Torso, 200, 200},
             {"backflip_tuck", Part::Torso, 140, 140}});
    }
    {
        // The bishop's arms: the shoulder at (81, 205) and (39, 197) of the pictures, the hands
        // (-42, -190) and (41, -182) from it.
        const auto [base, accent] = colours("O_BISPO");
        // The hand is the shoulder plus its offset: 81 - 42 = 39 and 205 - 190 = 15 here, 39 + 41
        // = 80 and 197 - 182 = 15 for the right arm. Both are stored as picture points, so moving
        // a shoulder alone changes the reach of the arm.
        b.arm("assets/hero_power/bishop/left_arm.png", 120, 220, {81, 205}, {39, 15}, base, accent);
        b.arm("assets/hero_power/bishop/right_arm.png", 120, 212, {39, 197}, {80, 15}, base, accent);
    }
    {
        // The ginga's arms: the shoulder balls (48.5, 87) and (-49.5, 87) from the pictures' centres.
        const auto [base, accent] = colours("MESTRE_GINGA");
        // A 140 by 200 picture has its centre at (70, 100), so the offset (48.5, 87) becomes
        // (118.5, 187), and (-49.5, 87) becomes (20.5, 187) for the right arm. Resizing the
        // picture moves the centre, and both joints must then be worked out again.
        b.arm("assets/hero_power/ginga/left_arm.png", 140, 200, {118.5, 187}, {40, 20}, base, accent);
        b.arm("assets/hero_power/ginga/right_arm.png", 140, 200, {20.5, 187}, {100, 20}, base, accent);
    }
    // Only the left arm is a plain limb here; the bow and the right arm follow below with exact
    // points.
    rig(b, "hunter", QColor(0x4a, 0x6a, 0x2a), QColor(0xe0, 0xd0, 0x90), 331,
        {{"base_glow", Part::Aura, 331, 331},
         {"ground_shadow", Part::Shadow, 200, 80},
         {"left_arm", Part::Limb, 50, 200},
         {"release_flash", Part::Aura, 96, 96},
         {"arrow", Part::Prop, 24, 252}, // nock at the bottom centre, tip 252 above it
         {"torso", Part::Torso, 210, 200},
         {"head", Part::Head, 110, 130}});
    {
        // The archer's bow: the grip at (190, 20) of the picture, the tips (-185.5, 41.5) and
        // (186, 41.5) from it. The drawing arm: the shoulder at (35, 195), the fingers (-8, -185)
        // from it.
        const QColor base(0x8a, 0x5a, 0x2a);
        const QColor accent(0xe0, 0xd0, 0x90);
        // The tips are the grip plus their offsets: 190 - 185.5 = 4.5 and 190 + 186 = 376 across,
        // and 20 + 41.5 = 61.5 down for both. The size appears twice, once for the entry and once
        // for the painter, and the two must agree.
        b.picture("assets/hero_power/hunter/bow.png", 384, 110, [=] {
            return EffectPainter::bow(QSize(384, 110), {190, 20}, {4.5, 61.5}, {376, 61.5}, base, accent);
        });
        // The fingers are at 35 - 8 = 27 and 195 - 185 = 10. The first colour repeats the hunter
        // rig's base instead of using the bow's, so this arm matches the torso and the left arm;
        // change it in both places.
        b.arm("assets/hero_power/hunter/right_arm.png", 70, 210, {35, 195}, {27, 10},
              QColor(0x4a, 0x6a, 0x2a), accent);
    }
    {
        const auto [base, accent] = colours("INVASOR_MARCIANO");
        // Left and right legs and tentacles are not mirrored, because rig flips wings only; both
        // sides of a pair are painted from equal arguments.
        rig(b, "invader", base, accent, 330,
            {{"red_weed_wreath", Part::Aura, 240, 240},
             {"tripod_shadow", Part::Shadow, 220, 90},
             {"front_left_leg", Part::Limb, 40, 200},
             {"front_right_leg", Part::Limb, 40, 200},
             {"rear_leg", Part::Limb, 40, 180},
             {"left_tentacle", Part::Limb, 30, 160},
             {"right_tentacle", Part::Limb, 30, 160},
             {"chassis", Part::Medallion, 180, 180},
             {"aim_reticle", Part::Aura, 160, 160}});
    }
    {
        const auto [base, accent] = colours("NECROMANTE");
        // At its scale of 0.24 the gem covers 160 * 0.24 = 38.4 pixels, so resizing the picture
        // changes what is shown unless the scale changes with it. The same holds for the warlock's
        // soul_orb.
        rig(b, "necromancer", base, accent, 330,
            {{"aura_stage1", Part::Aura, 210, 210},
             {"aura_stage2", Part::Aura, 210, 210},
             {"aura_stage3", Part::Aura, 230, 230},
             {"aura_stage4", Part::Aura, 240, 240},
             {"necropsia_gem", Part::Medallion, 160, 160}, // shown at 0.24
             {"ossuary_slab", Part::Panel, 260, 120},
             {"slab_glow", Part::Aura, 300, 160},
             {"stitch_glow", Part::Aura, 64, 64},
             {"left_arm", Part::Limb, 50, 195},
             {"right_arm", Part::Limb, 50, 185},
             {"needle", Part::Prop, 16, 74}, // grip at the bottom centre, tip 74 above it
             {"torso", Part::Torso, 200, 240},
             {"head", Part::Head, 120, 150}});
    }
    {
        const auto [base, accent] = colours("SOBERANO_DOS_ESPOROS");
        // The glow is 140 wide against 90 for the sac, so it reaches 25 pixels past it on each
        // side when the two share a centre.
        rig(b, "spore_sovereign", base, accent, 330,
            {{"left_tendril", Part::Limb, 50, 200},
             {"left_arm", Part::Limb, 56, 190},
             {"right_arm", Part::Limb, 56, 190},
             {"torso", Part::Torso, 230, 220},
             {"spore_sac", Part::Medallion, 90, 90},
             {"spore_sac_glow", Part::Aura, 140, 140},
             {"head", Part::Head, 120, 140}});
    }
    {
        const auto [base, accent] = colours("MESTRE_TATICO");
        // Alternatives have sizes of their own, such as a torso 210 high when standing and 170
        // when crouched, so they cannot be treated as frames of one size.
        rig(b, "tactical_master", base, accent, 331,
            {{"base_glow", Part::Aura, 331, 331},
             {"ground_shadow", Part::Shadow, 200, 80},
             {"ammo_counter_badge", Part::Panel, 72, 40},
             {"torso_standing", Part::Torso, 150, 210},
             {"torso_crouched", Part::Torso, 160, 170},
             {"left_arm", Part::Limb, 44, 170},
             {"right_arm", Part::Limb, 44, 165},
             {"magazine", Part::Prop, 24, 56},
             {"weapon_pistol", Part::Prop, 36, 90},
             {"weapon_smg", Part::Prop, 44, 140},
             {"weapon_minigun", Part::Prop, 70, 220},
             {"muzzle_flash", Part::Aura, 80, 80},
             {"muzzle_glow", Part::Aura, 120, 120},
             {"shell_eject", Part::Prop, 12, 24},
             {"head", Part::Head, 100, 120}});
    }
    {
        const auto [base, accent] = colours("CIPRIANO");
        rig(b, "warlock", base, accent, 330,
            {{"blood_pact_circle", Part::Aura, 300, 300},
             {"soul_orb", Part::Medallion, 160, 160}, // shown at 0.24
             {"socket_glow", Part::Aura, 72, 72},
             {"torso", Part::Torso, 190, 230},
             {"staff", Part::Prop, 50, 260},
             {"grimoire", Part::Panel, 90, 110},
             {"head", Part::Head, 110, 140}});
        // The arms hang from the shoulder at (52, 222) and (28, 192) of the pictures: the casting
        // hand (-24, -212) and the staff grip (22, -181) from it.
        b.arm("assets/hero_power/warlock/left_arm.png", 80, 230, {52, 222}, {28, 10}, base, accent);
        // The staff grip is at 28 + 22 = 50 and 192 - 181 = 11. The left arm above follows the
        // same way: 52 - 24 = 28 and 222 - 212 = 10.
        b.arm("assets/hero_power/warlock/right_arm.png", 80, 200, {28, 192}, {50, 11}, base, accent);
    }
}

// Fills a subject from its key. The name is the key without a known prefix and with spaces for
// underscores: inv_hero_bispo becomes bispo, and a key without a listed prefix keeps all its
// words. Type and rarity default to MINION and LENDARIA, and the tribe is the same for every
// subject made here.
ArtSubject named(const QString& key, const QString& hero_class, const QString& card_type = "MINION",
                 const QString& rarity = "LENDARIA") {
    ArtSubject subject;
    subject.key = key;
    QString name = key;
    for (const char* prefix : {"inv_hero_", "nec_hp_", "conde_", "orixa_", "hp_", "s2_", "token_"}) {
        if (name.startsWith(QLatin1String(prefix))) {
            name = name.mid(int(qstrlen(prefix)));
            // At most one prefix is removed. Without this break conde_hp_sombra would lose conde_
            // and then hp_, leaving sombra instead of hp sombra.
            break;
        }
    }
    subject.name = name.replace(QLatin1Char('_'), QLatin1Char(' '));
    subject.hero_class = hero_class;
    subject.tribe = "VARANDEL";
    subject.card_type = card_type;
    subject.rarity = rarity;
    return subject;
}

} // namespace

// Gives 38 subjects: six written out, then four stages, eleven heroes, thirteen orixas and four
// tokens. Their keys become picture file names in card_and_hero_art, so renaming a key here
// renames its file.
QList<ArtSubject> AssetManifest::client_art_subjects() {
    QList<ArtSubject> subjects{
        named("conde_selo_devotos", "CONDE", "SPELL"),          named("conde_hp_sombra", "CONDE", "SPELL"),
        named("conde_hp_soberania", "CONDE", "SPELL"),          named("conde_o_conde", "CONDE", "HERO"),
        named("hp_feixe_luz_purificadora", "O_BISPO", "SPELL"), named("s2_guardiao_das_eras", "NEUTRO"),
    };
    for (const char* stage :
         {"nec_hp_reanimar", "nec_hp_reconstrucao", "nec_hp_anatomia", "nec_hp_soberana"}) {
        subjects << named(stage, "NECROMANTE", "SPELL");
    }
    // The class is paired by hand because the key does not hold it in full: inv_hero_tatico
    // belongs to MESTRE_TATICO and inv_hero_paje to PAJE_ARAQUEM.
    const QList<std::pair<const char*, const char*>> corrupted{{"inv_hero_chupacabra", "CHUPACABRA"},
                                                               {"inv_hero_tatico", "MESTRE_TATICO"},
                                                               {"inv_hero_guerreiro", "GUERREIRO_IMORTAL"},
                                                               {"inv_hero_cangaco", "CAPITAO_CANGACO"},
                                                               {"inv_hero_paje", "PAJE_ARAQUEM"},
                                                               {"inv_hero_ginga", "MESTRE_GINGA"},
                                                               {"inv_hero_aritmante", "ARITMANTE"},
                                                               {"inv_hero_marciano", "INVASOR_MARCIANO"},
                                                               {"inv_hero_bispo", "O_BISPO"},
                                                               {"inv_hero_esporos", "SOBERANO_DOS_ESPOROS"},
                                                               {"inv_hero_anhanga", "ANHANGA"}};
    for (const auto& [key, class_key] : corrupted) {
        subjects << named(key, class_key, "HERO");
    }
    for (const char* orixa : {"orixa_exu", "orixa_ogum", "orixa_oxossi", "orixa_xango", "orixa_iansa",
                              "orixa_oxum", "orixa_iemanja", "orixa_nana_buruque", "orixa_obaluaie",
                              "orixa_oxala", "orixa_ossain", "orixa_oxumare", "orixa_iroko"}) {
        // Type and rarity are left to the defaults of named; the tokens below override both.
        subjects << named(orixa, "OSSAIN");
    }
    for (const char* token : {"token_golem_esmeralda_t1", "token_golem_esmeralda_t2",
                              "token_golem_esmeralda_6_6", "token_colosso_esmeralda_10_10"}) {
        subjects << named(token, "NEUTRO", "TOKEN", "COMUM");
    }
    return subjects;
}

// Gives bare file names, to which build adds the folder, in table order with the jingles last. The
// 26 keys expand to 38 WAV files, and the four jingles make 42 in all.
QStringList AssetManifest::battle_sound_files() {
    QStringList files;
    const QList<std::pair<const char*, int>> keys{
        {"draw", 3},          {"place", 3},  {"pickup", 0},    {"shuffle", 0},    {"coin_spin", 0},
        {"coin_land", 0},     {"summon", 3}, {"swing", 2},     {"hit", 3},        {"hero_hit", 0},
        {"shot_hit", 2},      {"shield", 2}, {"heal", 0},      {"buff", 0},       {"debuff", 0},
        {"death", 2},         {"spell", 0},  {"legendary", 0}, {"hero_power", 0}, {"secret_set", 0},
        {"secret_reveal", 0}, {"freeze", 0}, {"burn", 0},      {"end_turn", 0},   {"error", 0},
        {"click", 0}};
    for (const auto& [key, variants] : keys) {
        // Zero means one file without a number, while a count n gives _1 to _n: click becomes
        // click.wav, and swing with 2 becomes swing_1.wav and swing_2.wav. The loop below does not
        // run for zero, so no else is needed. A count of 1 would give only the numbered name.
        if (variants == 0) {
            files << QString::fromLatin1(key) + ".wav";
        }
        for (int i = 1; i <= variants; ++i) {
            files << QString::fromLatin1(key) + QString("_%1.wav").arg(i);
        }
    }
    // The .ogg ending is what makes Builder::sound choose the Ogg encoder for these.
    for (const char* jingle : {"jingle_intro", "jingle_turn", "jingle_victory", "jingle_defeat"}) {
        files << QString::fromLatin1(jingle) + ".ogg";
    }
    return files;
}

// Entries follow the order of these calls, pictures first and sounds last. The closures own their
// data, so returning the entries and letting the builder go is enough. With an empty catalogue the
// list still holds the fixed pictures, the extra subjects and the sounds.
QList<AssetEntry> AssetManifest::build(const AssetCatalogue& catalogue) {
    Builder builder;
    card_and_hero_art(builder, catalogue);
    frames(builder);
    sheets(builder);
    hero_power_effects(builder);
    rig_figures(builder);
    for (const QString& file : battle_sound_files()) {
        builder.sound("assets/sfx/batalha/" + file);
    }
    // These two live in another folder and are added here, so a caller of battle_sound_files does
    // not see them.
    builder.sound("assets/sfx/navio_pirata/cannon_fire.wav");
    builder.sound("assets/sfx/navio_pirata/cannon_hit.wav");
    return builder.entries;
}
