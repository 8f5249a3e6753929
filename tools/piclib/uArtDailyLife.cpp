// Daily life: things of the house and the street, the weather, and the things of festivals.
#include "uArtPictograms.h"
#include "uLibraryArt.h"

namespace {

constexpr TPictogram kThings[] = {TPictogram::Telephone, TPictogram::Envelope, TPictogram::House,
                                  TPictogram::Clock, TPictogram::Padlock, TPictogram::Key,
                                  TPictogram::Cup, TPictogram::Cutlery, TPictogram::Car,
                                  TPictogram::Bus, TPictogram::Aeroplane};
constexpr int kThingCount = static_cast<int>(std::size(kThings));
constexpr int kVariants = 5;
constexpr int kWeatherCount = 33;

// Three inks on black, then the thing cut out of two coloured boxes.
TLibraryPicture Thing(int index)
{
    TPixelCanvas c(32, 32);
    const TPictogram kind = kThings[index / kVariants];
    const int variant = index % kVariants;
    static const std::uint8_t inks[kVariants] = {Red, Yellow, Cyan, Green, White};
    DrawPictogramIcon(c, kind, inks[variant], variant >= 3);
    return Still(std::move(c), "everyday object");
}

} // namespace

TLibraryPicture DrawDailyLife(int index)
{
    if (index < kThingCount * kVariants)
        return Thing(index);
    index -= kThingCount * kVariants;
    if (index < kWeatherCount)
        return DrawWeather(index);
    return DrawFestive(index - kWeatherCount);
}
