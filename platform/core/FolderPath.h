// Folder texts as the platform hands them out: ending in '/', so that a file name can be appended;
// and a folder that tests put in place of the real one.
#pragma once

#include <QString>

namespace platform {

QString withTrailingSlash(QString folder);

// Empty while no test has set it; otherwise the folder with a trailing '/'.
class FolderOverride {
public:
    // An empty text removes the override.
    void set(const QString& folder);
    bool isSet() const { return !folder_.isEmpty(); }
    const QString& folder() const { return folder_; }

private:
    QString folder_;
};

} // namespace platform
