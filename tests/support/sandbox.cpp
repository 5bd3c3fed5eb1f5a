// Compiled into every test. ctest gives each test its own folders (tests/CMakeLists.txt) and says
// so in KESTRAVA_TEST_SANDBOX. A test started by hand would otherwise empty and write the user's
// own program folder, settings and registry, so it gets fresh folders of its own, removed when
// it ends.

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace {
std::unique_ptr<QTemporaryDir> makeSandbox()
{
    if (!qEnvironmentVariableIsEmpty("KESTRAVA_TEST_SANDBOX"))
        return nullptr;
    auto dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/kestrava-test-XXXXXX"));
    if (!dir->isValid())
        qFatal("no temporary folder for the test's program folder and settings");
    const QDir root(dir->path());
    for (const char *name : { "KESTRAVA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "KESTRAVA_REGISTRY_MACHINE" })
        qputenv(name, root.filePath(QString::fromLatin1(name).toLower()).toLocal8Bit());
    qputenv("KESTRAVA_TEST_SANDBOX", root.path().toLocal8Bit());
    return dir;
}

const std::unique_ptr<QTemporaryDir> sandbox = makeSandbox();
} // namespace
