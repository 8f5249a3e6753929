// Signs of public places: prohibitions, warnings, orders, escape and fire signs, and the
// information signs of stations, hotels and shops.
#include "uArtPictograms.h"
#include "uLibraryArt.h"

#include <vector>

namespace {

using P = TPictogram;

// The kind alone settles a sign's shape and colours in Draw; the pictogram only fills its middle.
enum class TSignKind {
    Prohibition,
    Warning,
    Mandatory,
    Escape,
    Fire,
    Information,
};

struct TPublicSign
{
    TSignKind Kind;
    TPictogram Pictogram;
    int Arrow = 0; // -1 left, 1 right (escape routes)
};

const std::vector<TPublicSign> &PublicSigns()
{
    using K = TSignKind;
    // Built on the first call and kept, so references into it stay valid. The position of an entry
    // is its picture number, so inserting one in the middle renumbers all that follow.
    static const std::vector<TPublicSign> signs{
        // clang-format off
        {K::Prohibition, P::Cigarette},   {K::Prohibition, P::MobilePhone},  {K::Prohibition, P::Camera},
        {K::Prohibition, P::Cup},         {K::Prohibition, P::Walker},     {K::Prohibition, P::Flame},
        {K::Prohibition, P::Swimmer},     {K::Prohibition, P::Bicycle},    {K::Prohibition, P::Note},
        {K::Warning, P::Bolt},            {K::Warning, P::Flame},          {K::Warning, P::Slipping},
        {K::Warning, P::Exclamation},     {K::Warning, P::Pedestrians},    {K::Warning, P::Radiation},
        {K::Warning, P::HotSurface},      {K::Warning, P::Waves},          {K::Mandatory, P::Walker},
        {K::Mandatory, P::Bicycle},       {K::Mandatory, P::Helmet},       {K::Mandatory, P::EarMuffs},
        {K::Mandatory, P::Mask},          {K::Escape, P::ExitDoor},        {K::Escape, P::ExitDoor, -1},
        {K::Escape, P::ExitDoor, 1},      {K::Escape, P::Cross},           {K::Escape, P::Telephone},
        {K::Escape, P::Assembly},         {K::Fire, P::Extinguisher},      {K::Fire, P::Bell},
        {K::Fire, P::Telephone},          {K::Information, P::Toilets},    {K::Information, P::Man},
        {K::Information, P::Woman},       {K::Information, P::Wheelchair}, {K::Information, P::Lift},
        {K::Information, P::Stairs},      {K::Information, P::Information}, {K::Information, P::Telephone},
        {K::Information, P::Cutlery},     {K::Information, P::Cup},        {K::Information, P::Bed},
        {K::Information, P::Bus},         {K::Information, P::Car},        {K::Information, P::Aeroplane},
        {K::Information, P::Train},       {K::Information, P::Suitcase},   {K::Information, P::Tap},
        {K::Information, P::Bin},         {K::Information, P::Plug},       {K::Information, P::Wireless},
        {K::Information, P::Hanger},      {K::Information, P::Pill},       {K::Information, P::Shield},
        // clang-format on
    };
    return signs;
}

void Square(TPixelCanvas &c, std::uint8_t ink)
{
    c.FillRoundedRect(2, 2, 60, 60, 2, ink);
}

void Draw(TPixelCanvas &c, const TPublicSign &sign)
{
    switch (sign.Kind) {
    case TSignKind::Prohibition:
        c.FillCircle(32, 32, 30, Red);
        // Leaves a red rim 5.5 pixels wide.
        c.FillCircle(32, 32, 24.5, White);
        DrawPictogram(TArtPen(c, 15, 15, 34.0 / 32), sign.Pictogram, Black, White);
        // Painted last so that it crosses the pictogram, along the diagonal of the square from 15
        // to 49 that the pictogram fills.
        c.Line(15, 15, 49, 49, 5, Red);
        break;
    case TSignKind::Warning:
        c.FillPolygon({{32, 2}, {63, 58}, {1, 58}}, Yellow);
        // The first point is repeated to close the black outline inside the yellow triangle.
        c.Polyline({{32, 9}, {56, 54}, {8, 54}, {32, 9}}, 2.5, Black);
        // The 24 pixels from row 26 to 50 lie low in the triangle, where it is wide enough to hold
        // them.
        DrawPictogram(TArtPen(c, 20, 26, 24.0 / 32), sign.Pictogram, Black, Yellow);
        break;
    case TSignKind::Mandatory:
        c.FillCircle(32, 32, 30, Blue);
        DrawPictogram(TArtPen(c, 13, 13, 38.0 / 32), sign.Pictogram, White, Blue);
        break;
    case TSignKind::Escape:
    case TSignKind::Fire: {
        // The same colour serves as the box and as the pictogram's hole, so cut-outs show the sign
        // behind.
        const std::uint8_t ground = sign.Kind == TSignKind::Fire ? Red : DarkGreen;
        Square(c, ground);
        if (sign.Arrow == 0) {
            DrawPictogram(TArtPen(c, 10, 10, 44.0 / 32), sign.Pictogram, White, ground);
            break;
        }
        // With an arrow the pictogram shrinks to 34 pixels and ends at row 39, clear of the arrow,
        // which starts at row 43.
        DrawPictogram(TArtPen(c, 15, 5, 34.0 / 32), sign.Pictogram, White, ground);
        const std::vector<TPoint> arrow{{10, 51}, {20, 43}, {20, 48}, {54, 48}, {54, 54}, {20, 54}, {20, 59}};
        // The points describe an arrow to the left. Half a turn about its middle, (32, 51), takes
        // the tip from x 10 to 54, so the right arrow fills the same band.
        c.FillPolygon(sign.Arrow < 0 ? arrow : Turned(arrow, 32, 51, 180), White);
        break;
    }
    case TSignKind::Information:
        Square(c, Blue);
        DrawPictogram(TArtPen(c, 10, 10, 44.0 / 32), sign.Pictogram, White, Blue);
        break;
    }
}

} // namespace

TLibraryPicture DrawPublicSign(int index)
{
    TPixelCanvas c(64, 64);
    // An index past the end makes at() throw std::out_of_range. So does a negative one, which the
    // cast turns into a huge number.
    const TPublicSign &sign = PublicSigns().at(static_cast<std::size_t>(index));
    Draw(c, sign);
    return Still(std::move(c), sign.Kind == TSignKind::Information ? "information sign" : "safety sign");
}

TLibraryPicture DrawSign(int index)
{
    constexpr int kTrafficSigns = 23;
    // Indices 0 to 22 go to the traffic signs and the rest count from 0 in the list above: 46
    // becomes 23, the exit door with an arrow to the left.
    return index < kTrafficSigns ? DrawTrafficSign(index) : DrawPublicSign(index - kTrafficSigns);
}
