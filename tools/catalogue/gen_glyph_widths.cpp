/*
 * Estimates how wide a text is drawn by adding up one advance per character, with no font loaded.
 * The constant array is turned into a hash on the first call of advance, which looks up a
 * character there and returns a fraction of the pixel size. The width method sums these fractions
 * and scales the total once at the end. Kerning is not counted, so callers have to allow for small
 * differences.
 */
#include "gen_glyph_widths.h"

#include <QHash>

namespace {

// One character's widths in both faces. The code is a single UTF-16 unit, so a character outside
// the basic plane cannot have a row.
struct Advance {
    char16_t code;
    short regular;
    short bold;
};

// Advances of the interface fonts, DejaVu Sans and DejaVu Sans Bold, in thousandths of the pixel size,
// for the characters the catalogue uses.
const Advance ADVANCES[] = {
    {0x0020, 318, 348},  {0x0021, 401, 456}, {0x0022, 460, 521},   {0x0023, 838, 838}, {0x0024, 636, 696},
    {0x0025, 950, 1002}, {0x0026, 780, 872}, {0x0027, 275, 306},   {0x0028, 390, 457}, {0x0029, 390, 457},
    {0x002A, 500, 523},  {0x002B, 838, 838}, {0x002C, 318, 380},   {0x002D, 361, 415}, {0x002E, 318, 380},
    {0x002F, 337, 365},  {0x0030, 636, 696}, {0x0031, 636, 696},   {0x0032, 636, 696}, {0x0033, 636, 696},
    {0x0034, 636, 696},  {0x0035, 636, 696}, {0x0036, 636, 696},   {0x0037, 636, 696}, {0x0038, 636, 696},
    {0x0039, 636, 696},  {0x003A, 337, 400}, {0x003B, 337, 400},   {0x003C, 838, 838}, {0x003D, 838, 838},
    {0x003E, 838, 838},  {0x003F, 531, 580}, {0x0040, 1000, 1000}, {0x0041, 684, 774}, {0x0042, 686, 762},
    {0x0043, 698, 734},  {0x0044, 770, 830}, {0x0045, 632, 683},   {0x0046, 575, 683}, {0x0047, 775, 821},
    {0x0048, 752, 837},  {0x0049, 295, 372}, {0x004A, 295, 372},   {0x004B, 656, 775}, {0x004C, 557, 637},
    {0x004D, 863, 995},  {0x004E, 748, 837}, {0x004F, 787, 850},   {0x0050, 603, 733}, {0x0051, 787, 850},
    {0x0052, 695, 770},  {0x0053, 635, 720}, {0x0054, 611, 682},   {0x0055, 732, 812}, {0x0056, 684, 774},
    {0x0057, 989, 1103}, {0x0058, 685, 771}, {0x0059, 611, 724},   {0x005A, 685, 725}, {0x005B, 390, 457},
    {0x005C, 337, 365},  {0x005D, 390, 457}, {0x005E, 838, 838},   {0x005F, 500, 500}, {0x0060, 500, 500},
    {0x0061, 613, 675},  {0x0062, 635, 716}, {0x0063, 550, 593},   {0x0064, 635, 716}, {0x0065, 615, 678},
    {0x0066, 352, 435},  {0x0067, 635, 716}, {0x0068, 634, 712},   {0x0069, 278, 343}, {0x006A, 278, 343},
    {0x006B, 579, 665},  {0x006C, 278, 343}, {0x006D, 974, 1042},  {0x006E, 634, 712}, {0x006F, 612, 687},
    {0x0070, 635, 716},  {0x0071, 635, 716}, {0x0072, 411, 493},   {0x0073, 521, 595}, {0x0074, 392, 478},
    {0x0075, 634, 712},  {0x0076, 592, 652}, {0x0077, 818, 924},   {0x0078, 592, 645}, {0x0079, 592, 652},
    {0x007A, 525, 582},  {0x007B, 636, 712}, {0x007C, 337, 365},   {0x007D, 636, 712}, {0x007E, 838, 838},
    {0x00AA, 471, 564},  {0x00C1, 684, 774}, {0x00CD, 295, 372},   {0x00E0, 613, 675}, {0x00E1, 613, 675},
    {0x00E3, 613, 675},  {0x00E7, 550, 593}, {0x00E9, 615, 678},   {0x00EA, 615, 678}, {0x00ED, 278, 343},
    {0x00F3, 612, 687},  {0x00F4, 612, 687}, {0x00F5, 612, 687},   {0x00FA, 634, 712},
};

// A character outside the table counts as wide as the widest letter.
constexpr Advance UNKNOWN{0, 1000, 1100};

} // namespace

qreal GenGlyphWidths::advance(QChar character, bool bold) {
    // Built once, on first use; C++ guarantees that this initialisation is thread-safe. Should a
    // code appear twice in the array, the later row wins.
    static const QHash<char16_t, Advance> table = [] {
        QHash<char16_t, Advance> t;
        for (const Advance& a : ADVANCES) {
            t.insert(a.code, a);
        }
        return t;
    }();
    // A missing character does not fail, it measures wide. Regular 'É' has no row and counts 1.0
    // where 'E' counts 0.632, so new accented letters should be added to the table to be measured
    // properly.
    const Advance a = table.value(character.unicode(), UNKNOWN);
    // The divisor is a floating-point number on purpose: an integer division would turn most
    // advances into 0.
    return (bold ? a.bold : a.regular) / 1000.0;
}

// For "Eco" in bold at 11 px the sum is 0.683 + 0.593 + 0.687 = 1.963, which gives about 21.6 px.
// An empty text measures 0.
qreal GenGlyphWidths::width(const QString& text, qreal pixel_size, bool bold) {
    qreal total = 0.0;
    for (const QChar c : text) {
        total += advance(c, bold);
    }
    return total * pixel_size;
}
