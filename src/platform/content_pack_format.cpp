/*
 * Walks the resource tree breadth-first from node 0 and tests offsets against the buffer's size
 * before reading through them. Reader supplies both the bounds test and the raw reads; the reads
 * check nothing themselves, so a caller must have established the range first. The first failed
 * check rejects the whole pack.
 */
#include "platform/content_pack_format.h"

#include <deque>
#include <optional>
#include <vector>

namespace {
constexpr quint16 FLAG_COMPRESSED = 0x01;
constexpr quint16 FLAG_DIRECTORY = 0x02;
constexpr quint16 FLAG_COMPRESSED_ZSTD = 0x04;
// Qt allocates a compressed file's stated size before it unpacks it: a damaged size must not make
// a read ask for gigabytes.
constexpr quint64 MAX_UNPACKED_FILE_SIZE = 256ull * 1024 * 1024;

class Reader {
public:
    explicit Reader(const QByteArray& bytes)
        : _data(reinterpret_cast<const uchar*>(bytes.constData())),
          _size(static_cast<quint64>(bytes.size())) {}

    quint64 size() const { return _size; }
    // Subtracts instead of computing offset + length, which could wrap around for huge values and
    // pass.
    bool has(quint64 offset, quint64 length) const { return offset <= _size && length <= _size - offset; }
    quint32 u32(quint64 offset) const {
        return (quint32(_data[offset]) << 24) | (quint32(_data[offset + 1]) << 16) |
               (quint32(_data[offset + 2]) << 8) | quint32(_data[offset + 3]);
    }
    quint16 u16(quint64 offset) const {
        return static_cast<quint16>((_data[offset] << 8) | _data[offset + 1]);
    }
    // Zstd stores its fields low byte first, unlike the resource format's own numbers. Going from
    // the last byte down, the bytes 00 01 give 256.
    quint64 little_endian(quint64 offset, int length) const {
        quint64 value = 0;
        for (int i = length - 1; i >= 0; --i) {
            value = (value << 8) | _data[offset + i];
        }
        return value;
    }

private:
    const uchar* _data;
    quint64 _size;
};
// A node's name: inside the bytes, and one plain path segment.
bool is_plain_name(const Reader& in, quint64 at) {
    // A name entry starts with a two-byte length, counted in UTF-16 units, and a four-byte hash
    // that is not compared here. The characters follow, hence the offset of 6 and the doubled
    // length below.
    if (!in.has(at, 6)) {
        return false;
    }
    const quint64 length = in.u16(at);
    if (length == 0 || !in.has(at + 6, length * 2)) {
        return false;
    }
    bool only_dots = true;
    for (quint64 i = 0; i < length; ++i) {
        const quint16 c = in.u16(at + 6 + i * 2);
        if (c == '/' || c == '\\' || c == 0) {
            return false;
        }
        only_dots = only_dots && c == '.';
    }
    // Refuses "." and "..", which would step through directories; "..." is an ordinary name and
    // passes.
    return !(only_dots && length <= 2);
}

// The content size a zstd frame states in its header, or nothing when it states none.
std::optional<quint64> zstd_content_size(const Reader& in, quint64 at, quint64 length) {
    if (length < 6 || in.little_endian(at, 4) != 0xFD2FB528u) {
        return std::nullopt;
    }
    const quint8 descriptor = static_cast<quint8>(in.little_endian(at + 4, 1));
    const bool single_segment = descriptor & 0x20;
    static constexpr int DICTIONARY_SIZES[] = {0, 1, 2, 4};
    static constexpr int CONTENT_SIZES[] = {0, 2, 4, 8};
    // The descriptor's top two bits choose a width of 0, 2, 4 or 8 bytes. Zero means no size is
    // stated, except in a single-segment frame, where the field is one byte.
    const int content_bytes =
        (descriptor >> 6) == 0 ? (single_segment ? 1 : 0) : CONTENT_SIZES[descriptor >> 6];
    // Skips the magic number and descriptor (5 bytes), the window byte that only frames without
    // the single-segment flag carry, and the dictionary id. For descriptor 0x60 the field starts
    // at at + 5 and is two bytes wide.
    const quint64 field = at + 5 + (single_segment ? 0 : 1) + DICTIONARY_SIZES[descriptor & 0x03];
    if (content_bytes == 0 || field + content_bytes > at + length) {
        return std::nullopt;
    }
    // A two-byte field holds the size less 256, so a stored 44 means 300.
    return in.little_endian(field, content_bytes) + (content_bytes == 2 ? 256 : 0);
}

bool has_sane_size(const Reader& in, quint16 flags, quint64 at, quint64 length) {
    if (flags & FLAG_COMPRESSED) {
        // Qt's zlib data begins with the unpacked size as four big-endian bytes, so anything
        // shorter cannot be unpacked.
        return length >= 4 && in.u32(at) <= MAX_UNPACKED_FILE_SIZE;
    }
    if (flags & FLAG_COMPRESSED_ZSTD) {
        // Without a stated size Qt refuses to unpack the file, which harms nothing.
        const auto size = zstd_content_size(in, at, length);
        return !size || *size <= MAX_UNPACKED_FILE_SIZE;
    }
    return true;
}
} // namespace

bool ContentPackFormat::is_valid(const QByteArray& bytes) {
    const Reader in(bytes);
    if (!in.has(0, 20) || bytes.left(4) != "qres") {
        return false;
    }
    const quint32 version = in.u32(4);
    if (version < 1 || version > 3) {
        return false;
    }
    const quint64 header_size = version >= 3 ? 24 : 20;
    const quint64 tree = in.u32(8);
    const quint64 data = in.u32(12);
    const quint64 names = in.u32(16);
    if (!in.has(0, header_size) || tree < header_size || data < header_size || names < header_size ||
        tree >= in.size() || data >= in.size() || names >= in.size()) {
        return false;
    }

    // From version 2 on, each node also carries an eight-byte modification time: 14 + 8 = 22.
    const quint64 node_size = version >= 2 ? 22 : 14;
    // Counts the whole nodes that fit before the end of the bytes; 100 bytes at 22 each give 4. A
    // node index below this needs no further bounds check.
    const quint64 node_capacity = (in.size() - tree) / node_size;
    if (node_capacity == 0) {
        return false;
    }
    std::vector<bool> seen(node_capacity, false);
    std::deque<quint64> pending{0};
    seen[0] = true;
    while (!pending.empty()) {
        const quint64 node = pending.front();
        pending.pop_front();
        const quint64 at = tree + node * node_size;
        const quint16 flags = in.u16(at + 4);
        if (node == 0 && !(flags & FLAG_DIRECTORY)) {
            return false;
        }
        // The root's name is not looked at. Both terms are below 2^32 and added as 64-bit values,
        // so the sum cannot wrap.
        if (node != 0 && !is_plain_name(in, names + in.u32(at))) {
            return false;
        }
        if (flags & FLAG_DIRECTORY) {
            const quint64 count = in.u32(at + 6);
            const quint64 first = in.u32(at + 10);
            // Children always follow their parent, so the walk cannot loop.
            if (count > 0 && (first <= node || first > node_capacity || count > node_capacity - first)) {
                return false;
            }
            // The check above keeps first + count within node_capacity, so seen is indexed in
            // range. For an empty directory first goes unchecked, but the loop does not run.
            for (quint64 child = first; child < first + count; ++child) {
                // Two directories could still claim the same later child. Refusing that keeps the
                // tree a tree and queues each node at most once.
                if (seen[child]) {
                    return false;
                }
                seen[child] = true;
                pending.push_back(child);
            }
        } else {
            // A file's data is a four-byte length followed by its content, so the length must be
            // readable before the content's range can be tested.
            const quint64 blob = data + in.u32(at + 10);
            if (!in.has(blob, 4)) {
                return false;
            }
            const quint64 length = in.u32(blob);
            if (!in.has(blob + 4, length) || !has_sane_size(in, flags, blob + 4, length)) {
                return false;
            }
        }
    }
    return true;
}
