#include "platform/content_pack_format.h"

#include <deque>
#include <vector>

namespace {
constexpr quint16 FLAG_COMPRESSED = 0x01;
constexpr quint16 FLAG_DIRECTORY = 0x02;

class Reader {
public:
    explicit Reader(const QByteArray& bytes)
        : _data(reinterpret_cast<const uchar*>(bytes.constData())),
          _size(static_cast<quint64>(bytes.size())) {}

    quint64 size() const { return _size; }
    bool has(quint64 offset, quint64 length) const { return offset <= _size && length <= _size - offset; }
    quint32 u32(quint64 offset) const {
        return (quint32(_data[offset]) << 24) | (quint32(_data[offset + 1]) << 16) |
               (quint32(_data[offset + 2]) << 8) | quint32(_data[offset + 3]);
    }
    quint16 u16(quint64 offset) const {
        return static_cast<quint16>((_data[offset] << 8) | _data[offset + 1]);
    }

private:
    const uchar* _data;
    quint64 _size;
};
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

    const quint64 node_size = version >= 2 ? 22 : 14;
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
        if (node != 0) {
            const quint64 name = names + in.u32(at);
            if (!in.has(name, 6) || !in.has(name + 6, quint64(in.u16(name)) * 2)) {
                return false;
            }
        }
        if (flags & FLAG_DIRECTORY) {
            const quint64 count = in.u32(at + 6);
            const quint64 first = in.u32(at + 10);
            // Children always follow their parent, so the walk cannot loop.
            if (count > 0 && (first <= node || first > node_capacity || count > node_capacity - first)) {
                return false;
            }
            for (quint64 child = first; child < first + count; ++child) {
                if (seen[child]) {
                    return false;
                }
                seen[child] = true;
                pending.push_back(child);
            }
        } else {
            const quint64 blob = data + in.u32(at + 10);
            if (!in.has(blob, 4)) {
                return false;
            }
            const quint64 length = in.u32(blob);
            if (!in.has(blob + 4, length) || ((flags & FLAG_COMPRESSED) && length < 4)) {
                return false;
            }
        }
    }
    return true;
}
