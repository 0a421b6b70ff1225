#pragma once
// Checks that bytes are a well-formed Qt binary resource file (what "rcc --binary" writes) before
// they are mounted: Qt trusts the offsets inside such a file, so a damaged or hostile pack would
// otherwise be read out of bounds.
#include <QByteArray>

class ContentPackFormat {
public:
    // True when the header, every node of the tree reachable from the root, every name and every
    // file's data lie inside the bytes, the tree is a tree (no node reached twice), every name is
    // one plain path segment, and no compressed file claims to unpack to more than 256 MiB.
    static bool is_valid(const QByteArray& bytes);
};
