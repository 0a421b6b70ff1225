/*
 * Packs mono float samples into file bytes: wav() writes the RIFF header and 16-bit samples
 * itself, while ogg() lets libsndfile encode Vorbis into memory. libsndfile reaches the growing
 * byte array through the five callbacks, which work on one shared MemoryFile. The encoded stream
 * then goes through fix_ogg_serial(), which puts a fixed serial into every page and recomputes the
 * checksums, so the bytes don't depend on the serial the encoder picked. A failed encoding yields
 * an empty array.
 */
#include "sound_writer.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <cmath>
#include <sndfile.h>

namespace {

void put_u32(QByteArray& bytes, quint32 value) {
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}

void put_u16(QByteArray& bytes, quint16 value) {
    char raw[2];
    qToLittleEndian(value, raw);
    bytes.append(raw, 2);
}

// libsndfile's virtual file over a growing byte array.
struct MemoryFile {
    QByteArray bytes;
    sf_count_t position = 0;
};

sf_count_t memory_length(void* user) {
    return static_cast<MemoryFile*>(user)->bytes.size();
}

// Negative targets stop at zero, but a position past the end is allowed; memory_read() then
// returns 0 and memory_write() grows the array.
sf_count_t memory_seek(sf_count_t offset, int whence, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    sf_count_t target = offset;
    if (whence == SEEK_CUR) {
        target = file->position + offset;
    } else if (whence == SEEK_END) {
        target = file->bytes.size() + offset;
    }
    file->position = std::max<sf_count_t>(0, target);
    return file->position;
}

sf_count_t memory_read(void* data, sf_count_t count, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    const sf_count_t available = std::max<sf_count_t>(0, file->bytes.size() - file->position);
    const sf_count_t taken = std::min(count, available);
    std::copy_n(file->bytes.constData() + file->position, taken, static_cast<char*>(data));
    file->position += taken;
    return taken;
}

sf_count_t memory_write(const void* data, sf_count_t count, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    const sf_count_t end = file->position + count;
    if (end > file->bytes.size()) {
        file->bytes.resize(qsizetype(end));
    }
    std::copy_n(static_cast<const char*>(data), count, file->bytes.data() + file->position);
    file->position = end;
    return count;
}

sf_count_t memory_tell(void* user) {
    return static_cast<MemoryFile*>(user)->position;
}

// Ogg's checksum shifts from the top bit, starts at 0 and has no final inversion, so the usual
// reflected CRC-32, as in zlib, gives other values.
quint32 ogg_crc(const char* data, qsizetype size) {
    static const auto table = [] {
        std::array<quint32, 256> values{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 r = i << 24;
            for (int bit = 0; bit < 8; ++bit) {
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : (r << 1);
            }
            values[i] = r;
        }
        return values;
    }();
    quint32 crc = 0;
    for (qsizetype i = 0; i < size; ++i) {
        crc = (crc << 8) ^ table[((crc >> 24) ^ quint8(data[i])) & 0xff];
    }
    return crc;
}

} // namespace

QByteArray SoundWriter::wav(const std::vector<float>& samples, int sample_rate) {
    const quint32 data_size = quint32(samples.size() * 2);
    QByteArray bytes;
    bytes.reserve(int(44 + data_size));
    bytes.append("RIFF", 4);
    // Counts everything after this field: 4410 samples are 8820 data bytes, so 8856 here and 8864
    // for the whole file.
    put_u32(bytes, 36 + data_size);
    bytes.append("WAVEfmt ", 8);
    put_u32(bytes, 16);
    put_u16(bytes, 1); // PCM
    put_u16(bytes, 1); // mono
    put_u32(bytes, quint32(sample_rate));
    put_u32(bytes, quint32(sample_rate * 2));
    put_u16(bytes, 2);
    put_u16(bytes, 16);
    bytes.append("data", 4);
    put_u32(bytes, data_size);
    for (const float sample : samples) {
        // Without the clamp, a sample such as 1.2 would come to 39321 and wrap to a negative
        // value.
        put_u16(bytes, quint16(qint16(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f))));
    }
    return bytes;
}

QByteArray SoundWriter::ogg(const std::vector<float>& samples, int sample_rate) {
    SF_VIRTUAL_IO io{memory_length, memory_seek, memory_read, memory_write, memory_tell};
    MemoryFile file;
    SF_INFO info{};
    info.samplerate = sample_rate;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* sound = sf_open_virtual(&io, SFM_WRITE, &info, &file);
    if (!sound) {
        return {};
    }
    double quality = 0.5;
    // Has to come before the first write, since the encoder is set up then.
    sf_command(sound, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    const sf_count_t written = sf_writef_float(sound, samples.data(), sf_count_t(samples.size()));
    // Closing flushes the last pages into file, so the bytes are complete only after this.
    sf_close(sound);
    if (written != sf_count_t(samples.size()) || !fix_ogg_serial(file.bytes, 0x56415244u)) {
        return {};
    }
    return file.bytes;
}

bool SoundWriter::fix_ogg_serial(QByteArray& bytes, quint32 serial) {
    qsizetype at = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < 27 || bytes.mid(at, 4) != "OggS") {
            return false;
        }
        const int segments = quint8(bytes[at + 26]);
        if (bytes.size() - at < 27 + segments) {
            return false;
        }
        // The segment table gives the body size: two segments of 255 and 10 bytes make a page of
        // 27 + 2 + 265 = 294 bytes.
        qsizetype body = 0;
        for (int i = 0; i < segments; ++i) {
            body += quint8(bytes[at + 27 + i]);
        }
        const qsizetype page = 27 + segments + body;
        if (bytes.size() - at < page) {
            return false;
        }
        char* header = bytes.data() + at;
        qToLittleEndian(serial, header + 14);
        // The checksum covers the whole page with its own field zeroed and the new serial in
        // place; another order gives pages that decoders reject.
        qToLittleEndian(quint32(0), header + 22);
        qToLittleEndian(ogg_crc(header, page), header + 22);
        at += page;
    }
    return true;
}
