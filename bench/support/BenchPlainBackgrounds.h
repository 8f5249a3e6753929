#pragma once

// The background file of an animated background made the obvious way, for the benchmarks
// that build one: the elements' starts and paths in plain vectors, each distinct figure
// drawn once, the images into card words, the records written straight into the bytes.
#include <QByteArray>

#include <cstdint>

// The whole background file (header included) of background style Style (0 Cirque to
// 11 SingleScan) over a Width x Height area at Speed, on a screen of Planes planes without
// grey levels and with a black background. The random draws come from a std::mt19937_64
// seeded with Seed, one std::uniform_int_distribution over 0 .. range - 1 per draw.
QByteArray PlainBackgroundFile(int style, int width, int height, int speed, std::uint64_t seed, int planes);
