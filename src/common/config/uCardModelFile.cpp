/*
 * Turns the masked card-model table into records and back. Decode checks length, check byte and
 * count in that order before it unmasks a record, and leaves the fields of each record to
 * TCardModelInfo. Encode lays out the plain bytes first and masks them in place afterwards.
 */
#include "config/uCardModelFile.h"

namespace {

void PutInt32(QByteArray &out, int at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = char((v >> (8 * i)) & 0xFF);
}

} // namespace

bool TCardModelFile::Decode(const QByteArray &bytes, std::vector<TCardModelInfo> &records,
                            QString &error)
{
    records.clear();
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    const int64_t size = bytes.size();
    if (size < kHeaderSize) {
        error = QStringLiteral("file of %1 bytes is shorter than its header").arg(size);
        return false;
    }
    // Starts with the stored check byte and folds in every byte after it, still masked. A matching
    // check byte cancels their XOR, so the result is 0. The key byte is not covered.
    unsigned char check = data[1];
    for (int64_t i = 2; i < size; ++i)
        check ^= data[i];
    if (check != 0) {
        error = QStringLiteral("check byte does not match");
        return false;
    }
    const unsigned char key = data[0];
    uint32_t raw = 0;
    // The count is masked byte by byte: with key 0x5A, a count of 3 is stored as 59 5A 5A 5A.
    for (int i = 0; i < 4; ++i)
        raw |= uint32_t(data[2 + i] ^ key) << (8 * i);
    const int64_t count = int32_t(raw);
    // Worked out in 64 bits, so a huge count cannot wrap round and pass. Two records need 6 + 2 *
    // 309 = 624 bytes.
    if (count < 0 || kHeaderSize + int64_t(TCardModelInfo::kRecordSize) * count > size) {
        error = QStringLiteral("record count %1 does not fit a file of %2 bytes").arg(count).arg(size);
        return false;
    }
    records.reserve(size_t(count));
    unsigned char record[TCardModelInfo::kRecordSize];
    for (int64_t r = 0; r < count; ++r) {
        const unsigned char *from = data + kHeaderSize + r * TCardModelInfo::kRecordSize;
        // Unmasks into a local copy, as the input bytes are const.
        for (int i = 0; i < TCardModelInfo::kRecordSize; ++i)
            record[i] = from[i] ^ key;
        records.push_back(TCardModelInfo::Decode(record));
    }
    return true;
}

QByteArray TCardModelFile::Encode(const std::vector<TCardModelInfo> &records, uint8_t key)
{
    const int count = int(records.size());
    QByteArray out(kHeaderSize + count * TCardModelInfo::kRecordSize, '\0');
    PutInt32(out, 2, uint32_t(count));
    auto *data = reinterpret_cast<unsigned char *>(out.data());
    for (int r = 0; r < count; ++r)
        records[size_t(r)].Encode(data + kHeaderSize + std::ptrdiff_t(r) * TCardModelInfo::kRecordSize);
    unsigned char check = 0;
    // Each byte is masked before it enters the check, because Decode checks the stored bytes. The
    // loop starts at 2 to leave out the key and the check byte itself.
    for (qsizetype i = 2; i < out.size(); ++i) {
        data[i] ^= key;
        check ^= data[i];
    }
    data[0] = key;
    data[1] = check;
    return out;
}
