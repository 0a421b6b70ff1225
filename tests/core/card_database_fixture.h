#pragma once
// Points the packaged-file resolver at a test folder for the lifetime of the object.
#include "platform/packaged_files.h"

#include <QString>

class PackageDirScope {
public:
    explicit PackageDirScope(const QString& dir) { PackagedFiles::instance().set_package_dir(dir); }
    ~PackageDirScope() { PackagedFiles::instance().set_package_dir({}); }
    PackageDirScope(const PackageDirScope&) = delete;
    PackageDirScope& operator=(const PackageDirScope&) = delete;
};
