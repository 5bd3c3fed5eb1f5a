#include "platform/instancelock.h"

#include <QDir>
#include <QLockFile>

InstanceLock::InstanceLock(const QString &folder)
    : m_folder(folder)
    , m_file(std::make_unique<QLockFile>(QDir(folder).filePath(fileName)))
{
    // A lock is held for the whole run, however long: only a dead owner makes it stale,
    // never its age.
    m_file->setStaleLockTime(0);
}

InstanceLock::~InstanceLock() = default;

InstanceLock::Result InstanceLock::tryLock()
{
    if (m_file->isLocked() || m_file->tryLock(0))
        return Result::Locked;
    return m_file->error() == QLockFile::LockFailedError ? Result::HeldByOther : Result::Unavailable;
}
