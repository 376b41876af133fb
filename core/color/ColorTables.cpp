#include "ColorTables.h"

#include "modColor.h"

namespace modColor {

namespace {

// Colour values are 0x00BBGGRR; the tables below are written as #RRGGBB so that each entry
// reads like the web colour it stands for.
constexpr std::int32_t Web(std::uint32_t rrggbb)
{
    return RGB(static_cast<int>((rrggbb >> 16) & 0xFFu), static_cast<int>((rrggbb >> 8) & 0xFFu),
        static_cast<int>(rrggbb & 0xFFu));
}
static_assert(Web(0xFF8000) == 0x0080FF);

} // namespace

// Alphabetical, as the name list shows them. The values are the browser keywords', with three
// names kept from the list this one was made from: "cornflower" (cornflowerblue's value),
// "fuchia" (fuchsia's) and "darkseagreen" at #8FBC8B rather than #8FBC8F. Both "aqua"/"cyan"
// and "fuchia"/"magenta" share a value; lookups find the first of each pair.
const std::array<NamedColor, kNamedColorCount + 1> aNamedColors { {
    { "[not in the list]", -1 },
    // a, b
    { "aliceblue", Web(0xF0F8FF) },
    { "antiquewhite", Web(0xFAEBD7) },
    { "aqua", Web(0x00FFFF) },
    { "aquamarine", Web(0x7FFFD4) },
    { "azure", Web(0xF0FFFF) },
    { "beige", Web(0xF5F5DC) },
    { "bisque", Web(0xFFE4C4) },
    { "black", Web(0x000000) },
    { "blanchedalmond", Web(0xFFEBCD) },
    { "blue", Web(0x0000FF) },
    { "blueviolet", Web(0x8A2BE2) },
    { "brown", Web(0xA52A2A) },
    { "burlywood", Web(0xDEB887) },
    // c
    { "cadetblue", Web(0x5F9EA0) },
    { "chartreuse", Web(0x7FFF00) },
    { "chocolate", Web(0xD2691E) },
    { "coral", Web(0xFF7F50) },
    { "cornflower", Web(0x6495ED) },
    { "cornsilk", Web(0xFFF8DC) },
    { "crimson", Web(0xDC143C) },
    { "cyan", Web(0x00FFFF) },
    // dark...
    { "darkblue", Web(0x00008B) },
    { "darkcyan", Web(0x008B8B) },
    { "darkgoldenrod", Web(0xB8860B) },
    { "darkgray", Web(0xA9A9A9) },
    { "darkgreen", Web(0x006400) },
    { "darkkhaki", Web(0xBDB76B) },
    { "darkmagenta", Web(0x8B008B) },
    { "darkolivegreen", Web(0x556B2F) },
    { "darkorange", Web(0xFF8C00) },
    { "darkorchid", Web(0x9932CC) },
    { "darkred", Web(0x8B0000) },
    { "darksalmon", Web(0xE9967A) },
    { "darkseagreen", Web(0x8FBC8B) },
    { "darkslateblue", Web(0x483D8B) },
    { "darkslategray", Web(0x2F4F4F) },
    { "darkturquoise", Web(0x00CED1) },
    { "darkviolet", Web(0x9400D3) },
    // d, f, g, h
    { "deeppink", Web(0xFF1493) },
    { "deepskyblue", Web(0x00BFFF) },
    { "dimgray", Web(0x696969) },
    { "dodgerblue", Web(0x1E90FF) },
    { "firebrick", Web(0xB22222) },
    { "floralwhite", Web(0xFFFAF0) },
    { "forestgreen", Web(0x228B22) },
    { "fuchia", Web(0xFF00FF) },
    { "gainsboro", Web(0xDCDCDC) },
    { "ghostwhite", Web(0xF8F8FF) },
    { "gold", Web(0xFFD700) },
    { "goldenrod", Web(0xDAA520) },
    { "gray", Web(0x808080) },
    { "green", Web(0x008000) },
    { "greenyellow", Web(0xADFF2F) },
    { "honeydew", Web(0xF0FFF0) },
    { "hotpink", Web(0xFF69B4) },
    // i, k, l (not light...)
    { "indianred", Web(0xCD5C5C) },
    { "indigo", Web(0x4B0082) },
    { "ivory", Web(0xFFFFF0) },
    { "khaki", Web(0xF0E68C) },
    { "lavender", Web(0xE6E6FA) },
    { "lavenderblush", Web(0xFFF0F5) },
    { "lawngreen", Web(0x7CFC00) },
    { "lemonchiffon", Web(0xFFFACD) },
    // light...
    { "lightblue", Web(0xADD8E6) },
    { "lightcoral", Web(0xF08080) },
    { "lightcyan", Web(0xE0FFFF) },
    { "lightgoldenrodyellow", Web(0xFAFAD2) },
    { "lightgreen", Web(0x90EE90) },
    { "lightgrey", Web(0xD3D3D3) },
    { "lightpink", Web(0xFFB6C1) },
    { "lightsalmon", Web(0xFFA07A) },
    { "lightseagreen", Web(0x20B2AA) },
    { "lightskyblue", Web(0x87CEFA) },
    { "lightslategray", Web(0x778899) },
    { "lightsteelblue", Web(0xB0C4DE) },
    { "lightyellow", Web(0xFFFFE0) },
    // l, m (not medium...)
    { "lime", Web(0x00FF00) },
    { "limegreen", Web(0x32CD32) },
    { "linen", Web(0xFAF0E6) },
    { "magenta", Web(0xFF00FF) },
    { "maroon", Web(0x800000) },
    // medium...
    { "mediumaquamarine", Web(0x66CDAA) },
    { "mediumblue", Web(0x0000CD) },
    { "mediumorchid", Web(0xBA55D3) },
    { "mediumpurple", Web(0x9370DB) },
    { "mediumseagreen", Web(0x3CB371) },
    { "mediumslateblue", Web(0x7B68EE) },
    { "mediumspringgreen", Web(0x00FA9A) },
    { "mediumturquoise", Web(0x48D1CC) },
    { "mediumvioletred", Web(0xC71585) },
    // m, n, o
    { "midnightblue", Web(0x191970) },
    { "mintcream", Web(0xF5FFFA) },
    { "mistyrose", Web(0xFFE4E1) },
    { "moccasin", Web(0xFFE4B5) },
    { "navajowhite", Web(0xFFDEAD) },
    { "navy", Web(0x000080) },
    { "oldlace", Web(0xFDF5E6) },
    { "olive", Web(0x808000) },
    { "olivedrab", Web(0x6B8E23) },
    { "orange", Web(0xFFA500) },
    { "orangered", Web(0xFF4500) },
    { "orchid", Web(0xDA70D6) },
    // p
    { "palegoldenrod", Web(0xEEE8AA) },
    { "palegreen", Web(0x98FB98) },
    { "paleturquoise", Web(0xAFEEEE) },
    { "palevioletred", Web(0xDB7093) },
    { "papayawhip", Web(0xFFEFD5) },
    { "peachpuff", Web(0xFFDAB9) },
    { "peru", Web(0xCD853F) },
    { "pink", Web(0xFFC0CB) },
    { "plum", Web(0xDDA0DD) },
    { "powderblue", Web(0xB0E0E6) },
    { "purple", Web(0x800080) },
    // r, s
    { "red", Web(0xFF0000) },
    { "rosybrown", Web(0xBC8F8F) },
    { "royalblue", Web(0x4169E1) },
    { "saddlebrown", Web(0x8B4513) },
    { "salmon", Web(0xFA8072) },
    { "sandybrown", Web(0xF4A460) },
    { "seagreen", Web(0x2E8B57) },
    { "seashell", Web(0xFFF5EE) },
    { "sienna", Web(0xA0522D) },
    { "silver", Web(0xC0C0C0) },
    { "skyblue", Web(0x87CEEB) },
    { "slateblue", Web(0x6A5ACD) },
    { "slategray", Web(0x708090) },
    { "snow", Web(0xFFFAFA) },
    { "springgreen", Web(0x00FF7F) },
    { "steelblue", Web(0x4682B4) },
    // t .. y
    { "tan", Web(0xD2B48C) },
    { "teal", Web(0x008080) },
    { "thistle", Web(0xD8BFD8) },
    { "tomato", Web(0xFF6347) },
    { "turquoise", Web(0x40E0D0) },
    { "violet", Web(0xEE82EE) },
    { "wheat", Web(0xF5DEB3) },
    { "white", Web(0xFFFFFF) },
    { "whitesmoke", Web(0xF5F5F5) },
    { "yellow", Web(0xFFFF00) },
    { "yellowgreen", Web(0x9ACD32) },
} };

int FindNamedColor(std::int32_t value)
{
    for (std::size_t i = 1; i < aNamedColors.size(); ++i) {
        if (aNamedColors[i].value == value)
            return static_cast<int>(i);
    }
    return 0;
}

namespace {

constexpr int kGridRows = kPcGrid.rows;
constexpr int kGridColumns = kPcGrid.columns;

// The grid as it is drawn, row by row, in #RRGGBB. Read across the rows it runs through the
// hues; the array below stores it column by column.
constexpr std::uint32_t kGridAsShown[kGridRows][kGridColumns] = {
    // yellows into oranges
    { 0xFFFFFF, 0xFFFFCC, 0xFFFF99, 0xFFFF66, 0xFFFF33, 0xFFFF00, 0xCCCC00, 0xFFCC66, 0xFFCC00,
        0xFFCC33, 0xCC9900, 0xCC9933, 0x996600, 0xFF9900, 0xFF9933, 0xCC9966 },
    // oranges into reds
    { 0xCC6600, 0x996633, 0x663300, 0xFFCC99, 0xFF9966, 0xFF6600, 0xCC6633, 0x993300, 0x660000,
        0xFF6633, 0xCC3300, 0xFF3300, 0xFF0000, 0xCC0000, 0x990000, 0xFFCCCC },
    // reds into pinks
    { 0xFF9999, 0xFF6666, 0xFF3333, 0xFF0033, 0xCC0033, 0xCC9999, 0xCC6666, 0xCC3333, 0x993333,
        0x990033, 0x330000, 0xFF6699, 0xFF3366, 0xFF0066, 0xCC3366, 0x996666 },
    // pinks into magentas
    { 0x663333, 0xFF99CC, 0xFF3399, 0xFF0099, 0xCC0066, 0x993366, 0x660033, 0xFF66CC, 0xFF00CC,
        0xFF33CC, 0xCC6699, 0xCC0099, 0x990066, 0xFFCCFF, 0xFF99FF, 0xFF66FF },
    // magentas into violets
    { 0xFF33FF, 0xFF00FF, 0xCC3399, 0xCC99CC, 0xCC66CC, 0xCC00CC, 0xCC33CC, 0x990099, 0x993399,
        0xCC66FF, 0xCC33FF, 0xCC00FF, 0x9900CC, 0x996699, 0x660066, 0xCC99FF },
    // violets into purples
    { 0x9933CC, 0x9933FF, 0x9900FF, 0x660099, 0x663366, 0x9966CC, 0x9966FF, 0x6600CC, 0x6633CC,
        0x663399, 0x330033, 0xCCCCFF, 0x9999FF, 0x6633FF, 0x6600FF, 0x330099 },
    // purples into blues
    { 0x330066, 0x9999CC, 0x6666FF, 0x6666CC, 0x666699, 0x333399, 0x333366, 0x3333FF, 0x3300FF,
        0x3300CC, 0x3333CC, 0x000099, 0x000066, 0x6699FF, 0x3366FF, 0x0000FF },
    // blues into sky blues
    { 0x0000CC, 0x0033CC, 0x000033, 0x0066FF, 0x0066CC, 0x3366CC, 0x0033FF, 0x003399, 0x003366,
        0x99CCFF, 0x3399FF, 0x0099FF, 0x6699CC, 0x336699, 0x006699, 0x66CCFF },
    // sky blues into cyans
    { 0x33CCFF, 0x00CCFF, 0x3399CC, 0x0099CC, 0x003333, 0x99CCCC, 0x66CCCC, 0x339999, 0x669999,
        0x006666, 0x336666, 0xCCFFFF, 0x99FFFF, 0x66FFFF, 0x33FFFF, 0x00FFFF },
    // cyans into sea greens
    { 0x00CCCC, 0x99FFCC, 0x66FFCC, 0x33FFCC, 0x00FFCC, 0x33CCCC, 0x009999, 0x66CC99, 0x33CC99,
        0x00CC99, 0x339966, 0x009966, 0x006633, 0x66FF99, 0x33FF99, 0x00FF99 },
    // sea greens into greens
    { 0x33CC66, 0x00CC66, 0x009933, 0x99FF99, 0x66FF66, 0x33FF66, 0x00FF66, 0x339933, 0x006600,
        0xCCFFCC, 0x99CC99, 0x66CC66, 0x669966, 0x336633, 0x003300, 0x33FF33 },
    // greens into yellow-greens
    { 0x00FF33, 0x00FF00, 0x00CC00, 0x33CC33, 0x00CC33, 0x66FF00, 0x66FF33, 0x33FF00, 0x33CC00,
        0x339900, 0x009900, 0xCCFF99, 0x99FF66, 0x66CC00, 0x66CC33, 0x669933 },
    // yellow-greens into olives
    { 0x336600, 0x99FF00, 0x99FF33, 0x99CC66, 0x99CC00, 0x99CC33, 0x669900, 0xCCFF66, 0xCCFF00,
        0xCCFF33, 0xCCCC99, 0x666633, 0x333300, 0xCCCC66, 0xCCCC33, 0x999966 },
    // olives, the greys, then white filling the last eight cells
    { 0x999933, 0x999900, 0x666600, 0xCCCCCC, 0x999999, 0x666666, 0x333333, 0x000000, 0xFFFFFF,
        0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF },
};

constexpr std::array<std::int32_t, kPcGrid.cells() + 1> StoreByColumns()
{
    std::array<std::int32_t, kPcGrid.cells() + 1> grid {};
    for (int column = 0; column < kGridColumns; ++column) {
        for (int row = 0; row < kGridRows; ++row)
            grid[static_cast<std::size_t>(1 + column * kGridRows + row)]
                = Web(kGridAsShown[row][column]);
    }
    return grid;
}

} // namespace

const std::array<std::int32_t, kPcGrid.cells() + 1> aGridColors = StoreByColumns();

} // namespace modColor
