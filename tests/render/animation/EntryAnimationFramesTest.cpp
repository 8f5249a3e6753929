// Every frame of every entry animation, at sizes of both shapes and sizes that split into
// bands unevenly, against the frames these animations drew when their pixels were last
// checked by eye: a faster drawing path must not move a single pixel.
#include "animation/uEffectRegistry.h"
#include "uColorFilter.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QImage>

#include <iostream>

#include <map>

// Names of this file stay apart from those of the files it is compiled with.
namespace EntryAnimationFramesTests {

using namespace EntryAnimation;

namespace {

// A picture of every pixel distinct (none the background), so a frame shows exactly which
// pixel of the picture is where.
TLedBitmap Numbered(int w, int h, int page)
{
    TLedBitmap picture(w, h);
    // Each pixel holds its own address: page in the bits from 20 up, x + 1 in bits 10 to 19, y + 1
    // in bits 0 to 9. Page 2, x = 4, y = 1 gives 0xFF201402. The fields stay apart only while w
    // and h are below 1024, which the sizes used here respect. Adding 1 keeps pixel (0, 0) of page
    // 0 at 0xFF000401 instead of plain black.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.setPixel(x, y, 0xFF000000u | (uint(page) << 20) | (uint(x + 1) << 10) | uint(y + 1));
    return picture;
}

// Numbered, with every pixel on some diagonals the background: the animations that draw
// only lit pixels (beams, sparkles) must keep telling the two apart.
TLedBitmap Dotted(int w, int h, int page)
{
    // Starting from Numbered keeps every pixel that stays lit traceable to its page and place.
    TLedBitmap picture = Numbered(w, h, page);
    // The colour comes from the filter and not from a constant, so the digests in ExpectedDotted
    // depend on it as well.
    const QRgb background = TColorFilter::BackgroundColor().GetArgb();
    // On page 0, (0, 0) and (1, 1) fall to the first test (0 and 3 divide by 3), (2, 4) to the
    // second (8 % 7 is 1), and (1, 0) stays lit. The page takes part in the first test, so the
    // diagonals shift from one page to the next: on page 1, (0, 0) is lit and (2, 0) is not. Pages
    // 0 and 3 share their holes but still differ in the page bits of the lit pixels.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((x + 2 * y + page) % 3 == 0 || (x * y) % 7 == 1)
                picture.setPixel(x, y, background);
    return picture;
}

using TPictureFn = TLedBitmap (*)(int w, int h, int page);

// The digest of every frame of one run (at most Limit frames), and how many there were.
QByteArray RunDigest(const QString &name, int w, int h, TPictureFn make = Numbered)
{
    // Some animations go on for as long as they are asked, so the run needs a cut. A count of 600
    // in the tables means the run reached this limit; a smaller one is where the animation ended
    // by itself. Changing the limit changes the digest of every run that reaches it.
    constexpr int Limit = 600;
    // A new effect for each run, so no state is carried over from another size or picture.
    auto effect = TEffectRegistry::Create(name);
    effect->SetSource({make(w, h, 0)});
    // Page 0 is the source set above; the provider goes on from page 1.
    int page = 0;
    // The provider hands out pages 1, 2, 3, 0, 1 and so on, so two pictures in a row always
    // differ. It never returns a null image, so an animation that ends only when its pictures run
    // out goes on to the limit. The lambda holds page by reference, so the effect must not be kept
    // beyond this function.
    effect->SetNextImage([&page, w, h, make](int, int) { return QImage(make(w, h, ++page % 4)); });
    // One hash runs over all frames, so their order counts as much as their pixels. It serves only
    // to notice change.
    QCryptographicHash digest(QCryptographicHash::Sha1);
    int frames = 0;
    for (; frames < Limit; ++frames) {
        // The pixels are hashed before the next call, because an effect may draw its next frame
        // into the same image.
        const QImage *frame = effect->GetOutputBitmap();
        // Leaving before the increment keeps the null result out of the count: frames is the
        // number of pictures really drawn.
        if (!frame)
            break;
        // Going row by row takes in just the pixels, 148 bytes for a row of 37, whatever the
        // distance between rows in memory. Four bytes a pixel presumes a 32-bit image format; the
        // bytes are hashed as they lie in memory, so a change of format would change the digests
        // even if the picture looked the same.
        for (int y = 0; y < frame->height(); ++y)
            digest.addData(QByteArrayView(reinterpret_cast<const char *>(frame->constScanLine(y)), 4 * qsizetype{frame->width()}));
    }
    // The first 16 hex digits, 8 bytes of the hash, are enough to tell runs apart and keep the
    // tables readable. The count in front shows at once whether a mismatch is one of length or
    // only of pixels.
    return QByteArray::number(frames) + ':' + digest.result().toHex().left(16);
}

// A plain aggregate, width first, so that Sizes can be written as brace pairs.
struct TSize
{
    int Width, Height;
};

// The position here is the column in Expected, and the printed table reads exactly three digests,
// so a size added, removed or moved needs changes in both. The test with background pixels names
// its two sizes itself and does not follow this array.
const TSize Sizes[] = {{64, 32}, {37, 91}, {203, 29}};

// Digests by animation and size, in the order of Sizes.
const std::map<QString, std::vector<QByteArray>> &Expected()
{
    // Built once, on the first call. The counts can be checked by hand against the sizes:
    // Animator10 shows w / 2 + 1 frames, so widths 64, 37 and 203 give 33, 19 and 102; Animator08
    // shows h + 1, giving 33, 92 and 30. The map sorts by name, so the order of the rows has no
    // meaning.
    static const std::map<QString, std::vector<QByteArray>> expected = {
        {QStringLiteral("Animator01"), {"600:7edcd67cdfa1781e", "600:4400ce0638c4ac43", "600:4ec88cc505f1cbd3"}},
        {QStringLiteral("Animator49"), {"600:dddc4a95692ebdd9", "600:772d1a6e368fa112", "600:9d1ef241421138c2"}},
        {QStringLiteral("Animator50"), {"600:52b7305b1ea2c07e", "600:00763909ed9f04db", "600:7bfaa84c6c6be2cc"}},
        {QStringLiteral("Animator51"), {"600:f496f909c59f1541", "600:9dba1c7d2285e526", "600:f80af27488597d9f"}},
        {QStringLiteral("Animator52"), {"600:952d1d7db3d539bd", "600:38a6d19fcde3c14e", "600:90dbc35f2b13f35e"}},
        {QStringLiteral("Animator06"), {"65:8fcc128ab852cfb3", "38:81f7a6f3da88eda6", "204:7abeb4cabf13bb2f"}},
        {QStringLiteral("Animator07"), {"65:50c91233d4569aef", "38:bec66ffc68dabcf7", "204:d7344fffb33bca4b"}},
        {QStringLiteral("Animator08"), {"33:3baa6ca0db344131", "92:c027ea8f4f2fe431", "30:4cbb618ee8502a89"}},
        {QStringLiteral("Animator09"), {"33:4a5ff2c6a92cc689", "92:fb25a3094474c583", "30:3f38cbdc83e95e6b"}},
        {QStringLiteral("Animator10"), {"33:5ac1fcd1a3c72c48", "19:9a756ea9ac1c4526", "102:8ca7681d3f8117e0"}},
        {QStringLiteral("Animator11"), {"17:cccfd527baee517d", "46:0556d45ff0e73307", "15:f7f4d9a66c78b89f"}},
        {QStringLiteral("Animator12"), {"33:6a7c8559e60054a9", "19:d25530de0d3d0568", "102:530202b376208660"}},
        {QStringLiteral("Animator13"), {"17:abc8f734183b338b", "46:0868a0d9ff236671", "15:be969d157d52b759"}},
        {QStringLiteral("Animator14"), {"4:d620431ef4f571d5", "2:680829cd6e01c089", "11:c889a5fcd9654543"}},
        {QStringLiteral("Animator15"), {"4:8ad53348940c5e36", "2:262a2538d12a6813", "11:f928857e61acda5b"}},
        {QStringLiteral("Animator16"), {"2:4cb165cde3fe3c66", "5:7be163cf0f8d8935", "2:5e6afabaf44fa803"}},
        {QStringLiteral("Animator17"), {"2:425620983b246567", "5:c8293d5f6d66725f", "2:83d50cb4f1b29f0b"}},
        {QStringLiteral("Animator18"), {"9:de2ae6778a6d72bc", "9:8723f29c9f0c1eb9", "9:ed39107331938807"}},
        {QStringLiteral("Animator19"), {"63:4a2050657e69db91", "36:869a9b4b05ef4e23", "202:ae74b2d1bf119892"}},
        {QStringLiteral("Animator20"), {"63:10293dac75bf532a", "36:d612532b9e82ada8", "202:84912687e9dc520b"}},
        {QStringLiteral("Animator21"), {"31:b26123e860cdd2be", "90:37acd60c0b89254a", "28:6271fdea12044c44"}},
        {QStringLiteral("Animator22"), {"31:90c01dc513104399", "90:b8b78bc81bb7bc6a", "28:20a16e5c75dcc0eb"}},
        {QStringLiteral("Animator23"), {"94:f20932a25a2708ed", "126:61e0560f18d9eda7", "230:4d75fea1fee2812e"}},
        {QStringLiteral("Animator24"), {"94:2bb817bcf067dbb5", "126:ed8b106eae058055", "230:f6eef9bd9ab32338"}},
        {QStringLiteral("Animator25"), {"62:9ce4d364b6ee5378", "107:d85bd9dede996db3", "128:c6830efe0cb1fb80"}},
        {QStringLiteral("Animator26"), {"62:7d6c2ba3a0579388", "107:de8d38b0ab324952", "128:bae992276a82871c"}},
        {QStringLiteral("Animator27"), {"96:6d23936fe346f376", "128:bd274db83f0564aa", "232:0db62c2707df294a"}},
        {QStringLiteral("Animator28"), {"96:a700c0f51542e0e0", "128:b28f2a8bb9a898a5", "232:e0867f4a206a4119"}},
        {QStringLiteral("Animator29"), {"64:4efa4f849fece4e6", "37:2e4fb79c946e058f", "203:4de5957a50a502be"}},
        {QStringLiteral("Animator30"), {"32:b7ac3e986c403323", "91:a07cd67a5b06fdb4", "29:4f3f1c44e49a6277"}},
        {QStringLiteral("Animator31"), {"12:aee3e4610507837e", "10:e1684939edfd4c0f", "13:245311df393f97e9"}},
        {QStringLiteral("Animator32"), {"11:2df35e3b3ad9136f", "12:0d7d256a5e297b78", "13:ba667a75e06420a0"}},
        {QStringLiteral("Animator33"), {"4:30a9e0565c852069", "2:9e6956bf7acfde9d", "11:c5f009802673f583"}},
        {QStringLiteral("Animator34"), {"10:bf33cb03819ab4a3", "10:ebbe57dda72714cf", "10:ca4a5d9c2598ff11"}},
        {QStringLiteral("Animator35"), {"32:a10bbf73e3044fc2", "45:f1b82100bd912df7", "101:3c7d8399e0aacee6"}},
        {QStringLiteral("Animator36"), {"33:9a588ffa9cf3a312", "46:fd52274709001b0e", "102:f427eb3d5d22ee80"}},
        {QStringLiteral("Animator37"), {"64:861d286d96771540", "91:376b1be20b26e17d", "203:1e004b01d956f24f"}},
        {QStringLiteral("Animator38"), {"32:881e229ca9597e2b", "37:8741ce17fbb3576a", "29:fa7056d13482b550"}},
        {QStringLiteral("Animator39"), {"32:bdb2134fc96400dd", "45:7439f0ce5127be92", "101:aae112a798f2b107"}},
        {QStringLiteral("Animator40"), {"21:a083ff926517c8a0", "30:c38875e317a7ebe1", "67:f0005e793d75a0ab"}},
        {QStringLiteral("Animator41"), {"32:d43d4f614e0cd97e", "37:6c650592dfe99821", "29:758f649a28b08492"}},
        {QStringLiteral("Animator42"), {"32:b8dfb1997a51ed42", "37:5ed3e5855d84d468", "29:92dc5d08fb9ed440"}},
        {QStringLiteral("Animator43"), {"32:9a0172bafc50ab40", "37:93c81a9765504575", "29:8a217b97b7ffd190"}},
        {QStringLiteral("Animator44"), {"32:02c650432b8864d3", "37:7c839d573cb0d0ca", "29:70ebf19cb21f5c17"}},
        {QStringLiteral("Animator45"), {"32:b450ec8250319c7d", "37:dbd3f4d52168c319", "29:7d340551891ee9f0"}},
        {QStringLiteral("Animator46"), {"32:03be304b0feba615", "37:7a4f7504c8305741", "29:5d833a9838a421f8"}},
        {QStringLiteral("Animator47"), {"32:0a3927b21590a53f", "37:bbb63f3cd55a7250", "29:ab6dc3202e91d16d"}},
        {QStringLiteral("Animator48"), {"32:1cc79ab92f4cb5df", "37:80dcf06787eab84d", "29:336a462dd9363803"}},
        {QStringLiteral("Animator888"), {"600:0d2b3b40f7f61983", "600:542e1061c2158eee", "600:8ea025d9feb28004"}},
        {QStringLiteral("Animator889"), {"600:9bc61bcb4ca18286", "600:f7966d662ed95d92", "600:5772b9d7e46eef1c"}},
        {QStringLiteral("Animator890"), {"600:957b773eae0e14c5", "600:4c7a45ddce53b5dc", "600:f8611452f1e0d92d"}},
        {QStringLiteral("Animator891"), {"600:63f372a4c7413fe6", "600:314b767b61c5b80c", "600:471727894ca574c7"}},
        {QStringLiteral("Animator892"), {"600:a4cc64f86b206be6", "600:efe0cc629bbe6f35", "600:5153afbb842e72a0"}},
    };
    // Every call returns the same map, which is what lets the tests compare an iterator from one
    // call with end() from another.
    return expected;
}

// Walks the registry and not the table, so a newly registered animation fails until it has a row.
TEST(EntryAnimationFrames, EveryFrameOfEveryAnimationAsBefore)
{
    const QStringList names = TEffectRegistry::ClassNames();
    // A row whose animation has left the registry would never be looked up below; this count is
    // what notices the loss. It does not stop the test, so the digests are still compared.
    EXPECT_EQ(names.size(), 53);
    // Collects a row for every animation, matching or not, so that the output is a whole table and
    // not just the differences.
    QByteArray table;
    int wrong = 0;
    for (const QString &name : names) {
        std::vector<QByteArray> digests;
        for (const TSize &size : Sizes)
            digests.push_back(RunDigest(name, size.Width, size.Height));
        // The row is written as C++ source in the form of the entries of Expected.
        table += "{QStringLiteral(\"" + name.toLatin1() + "\"), {\"" + digests[0] + "\", \"" + digests[1] + "\", \""
                 + digests[2] + "\"}},\n";
        const auto found = Expected().find(name);
        // The test for a missing row must come first, since found may not be dereferenced then.
        // The vectors compare as a whole, so one differing size is enough to fail.
        if (found == Expected().end() || found->second != digests) {
            ++wrong;
            // Not fatal, so one run names every animation that changed.
            ADD_FAILURE() << name.toStdString() << " draws other frames than before";
        }
    }
    if (wrong)
        std::cerr << "The digests now:\n"
                  << table.constData();
}

// Digests of the pictures with background pixels, at 37 x 91 and 203 x 29.
const std::map<QString, std::vector<QByteArray>> &ExpectedDotted()
{
    // Two columns, the sizes of the second and third columns of Expected. The frame counts equal
    // those there, row by row: background pixels in the picture change what is drawn but not how
    // long the run lasts.
    static const std::map<QString, std::vector<QByteArray>> expected = {
        {QStringLiteral("Animator01"), {"600:46e52606ac16ac18", "600:13000b87b8b0f275"}},
        {QStringLiteral("Animator49"), {"600:591414118e9fe5be", "600:5ad5b8a32ca4c0d8"}},
        {QStringLiteral("Animator50"), {"600:f26e137d5bdd1e2a", "600:a0ceb2169aac58b0"}},
        {QStringLiteral("Animator51"), {"600:b9b35dd8b105ba4a", "600:381c0ac7a2ad9cc4"}},
        {QStringLiteral("Animator52"), {"600:0aad709f44871f76", "600:35f0999e063353ee"}},
        {QStringLiteral("Animator06"), {"38:c43439c11fc8d656", "204:0f9ad7584243e353"}},
        {QStringLiteral("Animator07"), {"38:d29a1973176d700f", "204:5569b53ac5179049"}},
        {QStringLiteral("Animator08"), {"92:0af8a7316cfb2818", "30:2fec5b3bee38adc5"}},
        {QStringLiteral("Animator09"), {"92:992426bc108b5c6b", "30:857286ac4e3e1340"}},
        {QStringLiteral("Animator10"), {"19:76d840781a060998", "102:1fe38d1991ba8e74"}},
        {QStringLiteral("Animator11"), {"46:7ceb1216e0268ecf", "15:32e4e22673236a5b"}},
        {QStringLiteral("Animator12"), {"19:b5a80f64213b1c4c", "102:b2a9811705664aad"}},
        {QStringLiteral("Animator13"), {"46:107fd80653e5e3bc", "15:ecf87119d3afe183"}},
        {QStringLiteral("Animator14"), {"2:99a77f9c4be4e356", "11:db98b74c5a61192d"}},
        {QStringLiteral("Animator15"), {"2:b8906d7218d38bba", "11:c15c48b0ec6fcb9c"}},
        {QStringLiteral("Animator16"), {"5:28fef02e815dda79", "2:2b8fd019912b1ac3"}},
        {QStringLiteral("Animator17"), {"5:f03a2c1d3adc74c6", "2:148b622b9477d168"}},
        {QStringLiteral("Animator18"), {"9:90c41c1c6611b158", "9:8fc1495b2ed7f374"}},
        {QStringLiteral("Animator19"), {"36:d77a64a708702b55", "202:619ca6df303ad375"}},
        {QStringLiteral("Animator20"), {"36:fd24ef53f5658555", "202:8ca5c14190dbd632"}},
        {QStringLiteral("Animator21"), {"90:308a461250132aab", "28:a9ce08f4a559b5e3"}},
        {QStringLiteral("Animator22"), {"90:80d18346ab774d16", "28:432900563ba45bd3"}},
        {QStringLiteral("Animator23"), {"126:34b1144d95310753", "230:14ca6e5b9c8edfca"}},
        {QStringLiteral("Animator24"), {"126:d3bc07f9c97944f4", "230:0ca662191c395c6e"}},
        {QStringLiteral("Animator25"), {"107:309a7731dee4c1f2", "128:654148559b51f118"}},
        {QStringLiteral("Animator26"), {"107:0d0cf38122456e06", "128:e978f15c97d63637"}},
        {QStringLiteral("Animator27"), {"128:0c0f1c788bfc63d4", "232:c9d61f660a8a1469"}},
        {QStringLiteral("Animator28"), {"128:9f0d698677cf99cc", "232:213ad2aca388564d"}},
        {QStringLiteral("Animator29"), {"37:487edb647aab3bb8", "203:37b4bc0428e5b13f"}},
        {QStringLiteral("Animator30"), {"91:cd176d8904ae3d6d", "29:4a35cc2a2517b1e1"}},
        {QStringLiteral("Animator31"), {"10:16fb70d53379091a", "13:fd42bcd269c17a52"}},
        {QStringLiteral("Animator32"), {"12:5120da96ccac3f06", "13:84eb6ffca5a730cc"}},
        {QStringLiteral("Animator33"), {"2:6aa4cef3f40a7863", "11:13d3c602b8ee8488"}},
        {QStringLiteral("Animator34"), {"10:d03de80c4b354f7b", "10:4869d5c0b63df9a4"}},
        {QStringLiteral("Animator35"), {"45:a9e17e1f97af1fc9", "101:d7bcd287ee0c0237"}},
        {QStringLiteral("Animator36"), {"46:0082497cafe9286f", "102:109b652f8d32e3a5"}},
        {QStringLiteral("Animator37"), {"91:dd3ca911ad4998f4", "203:96b66c10a914d24f"}},
        {QStringLiteral("Animator38"), {"37:54ef102d1393c001", "29:f3036c19c99f518f"}},
        {QStringLiteral("Animator39"), {"45:0ba5ed64a0e4bb15", "101:b8157d0942b42de6"}},
        {QStringLiteral("Animator40"), {"30:d150281413b3c91f", "67:eef886fe09b5efa3"}},
        {QStringLiteral("Animator41"), {"37:c2139f37ad51898c", "29:ed004747e6a45c6a"}},
        {QStringLiteral("Animator42"), {"37:caa721e9eb604335", "29:933940f4dd87a1ec"}},
        {QStringLiteral("Animator43"), {"37:4307819e4b4328da", "29:b31d2c55a4283942"}},
        {QStringLiteral("Animator44"), {"37:de1bf78b8ea44902", "29:63360f53aefc5766"}},
        {QStringLiteral("Animator45"), {"37:98b54b72eac6e5e5", "29:0e7c8dd02f8dfab7"}},
        {QStringLiteral("Animator46"), {"37:2ff033fb82082b62", "29:b61f60a0386c8225"}},
        {QStringLiteral("Animator47"), {"37:d93e8fc66c4bd435", "29:b5f0aad52a3f93ea"}},
        {QStringLiteral("Animator48"), {"37:c2668bee49ffbbe8", "29:64ba142e010ce9f6"}},
        {QStringLiteral("Animator888"), {"600:80bedea0e26c6263", "600:42c32e898cc808e5"}},
        {QStringLiteral("Animator889"), {"600:30084be2a1f42a04", "600:d7869472294076ee"}},
        {QStringLiteral("Animator890"), {"600:236aed03d65570f8", "600:5c6bf864ad010e4c"}},
        {QStringLiteral("Animator891"), {"600:37c6217239ee8906", "600:a5238f6fbb043ea2"}},
        {QStringLiteral("Animator892"), {"600:371e327159719f20", "600:aa952313abf81348"}},
    };
    return expected;
}

// The same check with Dotted pictures, which also fails for an animation without a row.
TEST(EntryAnimationFrames, FramesOfPicturesWithBackgroundPixelsAsBefore)
{
    QByteArray table;
    int wrong = 0;
    for (const QString &name : TEffectRegistry::ClassNames()) {
        // The order of the two runs must be that of the columns of ExpectedDotted.
        const std::vector<QByteArray> digests{RunDigest(name, 37, 91, Dotted), RunDigest(name, 203, 29, Dotted)};
        table += "{QStringLiteral(\"" + name.toLatin1() + "\"), {\"" + digests[0] + "\", \"" + digests[1] + "\"}},\n";
        const auto found = ExpectedDotted().find(name);
        // A row with another number of digests counts as different too, as vectors of unequal
        // length are never equal.
        if (found == ExpectedDotted().end() || found->second != digests) {
            ++wrong;
            ADD_FAILURE() << name.toStdString() << " draws other frames of a picture with background pixels than before";
        }
    }
    // Printed only after a mismatch, once the loop has filled the table with all the animations.
    if (wrong)
        std::cerr << "The digests now:\n"
                  << table.constData();
}

} // namespace

} // namespace EntryAnimationFramesTests
