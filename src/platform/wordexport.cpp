#include "platform/wordexport.h"

#include "platform/savetext.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamWriter>

namespace {
// LibreOffice's first start with a fresh profile takes a few seconds; a hung one is given up.
constexpr int conversionTimeoutMs = 120 * 1000;

WordShowHandler &showHandler()
{
    static WordShowHandler h;
    return h;
}

// Characters XML 1.0 cannot carry at all.
bool isXmlChar(char16_t c)
{
    return c == u'\t' || (c >= 0x20 && c != 0xFFFE && c != 0xFFFF);
}

// One paragraph: runs of blanks and tabs written as ODF elements, since the format
// collapses plain white space (a group keeps its two blanks before the blue).
void writeParagraph(QXmlStreamWriter &xml, const QString &line)
{
    xml.writeStartElement(QStringLiteral("text:p"));
    QString run;
    auto flush = [&] {
        if (!run.isEmpty())
            xml.writeCharacters(run);
        run.clear();
    };
    for (qsizetype i = 0; i < line.size();) {
        const QChar c = line.at(i);
        if (c == QLatin1Char(' ')) {
            qsizetype n = 0;
            while (i + n < line.size() && line.at(i + n) == QLatin1Char(' '))
                ++n;
            i += n;
            // A plain blank is kept only between words; the rest go as counted spaces.
            if (i - n > 0 && i < line.size()) {
                run += QLatin1Char(' ');
                --n;
            }
            if (n > 0) {
                flush();
                xml.writeEmptyElement(QStringLiteral("text:s"));
                xml.writeAttribute(QStringLiteral("text:c"), QString::number(n));
            }
            continue;
        }
        if (c == QLatin1Char('\t')) {
            flush();
            xml.writeEmptyElement(QStringLiteral("text:tab"));
        } else if (isXmlChar(c.unicode())) {
            run += c;
        }
        ++i;
    }
    flush();
    xml.writeEndElement();
}

// Runs the word processor to its end, letting the window repaint meanwhile but keeping the
// user's clicks and keys for later, so nothing re-enters the export.
bool runToEnd(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    process.start();
    if (!process.waitForStarted())
        return false;
    timeout.start(conversionTimeoutMs);
    if (process.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A LibreOffice built without any user interface (the "nogui" packages) cannot show a
// document; started to show one it would only linger unseen in the background.
bool canShowDocuments(const QString &program)
{
    const QDir folder = QFileInfo(QFileInfo(program).canonicalFilePath()).absoluteDir();
    if (!folder.exists(QStringLiteral("soffice.bin")))
        return true; // not a layout we know: let it try
    return !folder.entryList({ QStringLiteral("libvclplug_*") }, QDir::Files).isEmpty();
}

void showDocument(const QString &program, const QString &docPath)
{
    if (showHandler()) {
        showHandler()(docPath);
        return;
    }
    if (canShowDocuments(program))
        QProcess::startDetached(program, wordShowArguments(docPath));
}
} // namespace

QStringList wordShowArguments(const QString &docPath)
{
    // LibreOffice brings a document it has open to the front as it was, not as it now is.
    // Its lock file beside the document says so; the new text then opens as a new document
    // made from the file.
    const QFileInfo doc(docPath);
    if (QFileInfo::exists(doc.dir().filePath(QStringLiteral(".~lock.") + doc.fileName() + QLatin1Char('#'))))
        return { QStringLiteral("-n"), docPath };
    return { docPath };
}

QString wordProcessorProgram()
{
    for (const QString &name : { QStringLiteral("soffice"), QStringLiteral("libreoffice") }) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

QByteArray flatOdfDocument(const QString &text, const QString &fontName)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("office:document"));
    xml.writeAttribute(
        QStringLiteral("xmlns:office"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0"));
    xml.writeAttribute(
        QStringLiteral("xmlns:style"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0"));
    xml.writeAttribute(QStringLiteral("xmlns:text"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0"));
    xml.writeAttribute(
        QStringLiteral("xmlns:svg"), QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"));
    xml.writeAttribute(QStringLiteral("office:version"), QStringLiteral("1.2"));
    xml.writeAttribute(QStringLiteral("office:mimetype"), QStringLiteral("application/vnd.oasis.opendocument.text"));

    xml.writeStartElement(QStringLiteral("office:font-face-decls"));
    xml.writeEmptyElement(QStringLiteral("style:font-face"));
    xml.writeAttribute(QStringLiteral("style:name"), fontName);
    xml.writeAttribute(QStringLiteral("svg:font-family"), fontName);
    xml.writeEndElement();

    // The whole content in the one font, whatever script it is written in.
    xml.writeStartElement(QStringLiteral("office:styles"));
    xml.writeStartElement(QStringLiteral("style:default-style"));
    xml.writeAttribute(QStringLiteral("style:family"), QStringLiteral("paragraph"));
    xml.writeEmptyElement(QStringLiteral("style:text-properties"));
    xml.writeAttribute(QStringLiteral("style:font-name"), fontName);
    xml.writeAttribute(QStringLiteral("style:font-name-asian"), fontName);
    xml.writeAttribute(QStringLiteral("style:font-name-complex"), fontName);
    xml.writeEndElement();
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("office:body"));
    xml.writeStartElement(QStringLiteral("office:text"));
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = normal.split(QLatin1Char('\n'));
    for (const QString &line : lines)
        writeParagraph(xml, line);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

WordExportResult exportToWord(const QString &text, const QString &fontName, const QString &path)
{
    const QString program = wordProcessorProgram();
    if (program.isEmpty())
        return WordExportResult::NoWordProcessor;
    // Absolute, so the path can never read as one of the word processor's options.
    const QString docPath = QFileInfo(path).absoluteFilePath();

    bool written = false;
    QTemporaryDir work;
    if (work.isValid()) {
        const QString baseName = QFileInfo(docPath).completeBaseName();
        const QString source = work.filePath(baseName + QStringLiteral(".fodt"));
        const QString outDir = work.filePath(QStringLiteral("out"));
        // A private profile: a LibreOffice the user has open is neither used nor disturbed.
        const QString profile = QUrl::fromLocalFile(work.filePath(QStringLiteral("profile"))).toString();
        if (saveText(source, flatOdfDocument(text, fontName))
            && runToEnd(program,
                { QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                    QStringLiteral("--invisible"), QStringLiteral("--norestore"), QStringLiteral("--nolockcheck"),
                    QStringLiteral("--convert-to"), QStringLiteral("doc:MS Word 97"), QStringLiteral("--outdir"),
                    outDir, source })) {
            QFile converted(QDir(outDir).filePath(baseName + QStringLiteral(".doc")));
            if (converted.open(QIODevice::ReadOnly)) {
                const QByteArray bytes = converted.readAll();
                written = !bytes.isEmpty() && saveText(docPath, bytes);
            }
        }
    }
    // Showing an older document of the same name would pass it off as this text.
    if (!written)
        return WordExportResult::NotWritten;
    showDocument(program, docPath);
    return WordExportResult::Written;
}

void setWordShowHandler(WordShowHandler h)
{
    showHandler() = std::move(h);
}
