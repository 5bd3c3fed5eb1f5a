#pragma once

#include <QString>

#include <memory>

class QLockFile;

// One running copy per program folder: a lock file there, held for the whole run. A copy that
// crashed leaves the file behind; the next start sees that its process is gone and takes it over.
class InstanceLock
{
public:
    enum class Result {
        Locked,
        HeldByOther, // another copy runs with this folder
        Unavailable // the folder does not let the lock be made; nothing says another copy runs
    };

    explicit InstanceLock(const QString &folder);
    ~InstanceLock();

    Result tryLock();
    QString folder() const { return m_folder; }

    static inline const QString fileName = QStringLiteral("kestrava.lock");

private:
    QString m_folder;
    std::unique_ptr<QLockFile> m_file;
};
