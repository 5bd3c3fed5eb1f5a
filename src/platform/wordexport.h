#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The word processor: LibreOffice Writer, found on PATH at run time. It builds a document
// from a text in one font, saves it as a Word 97 document and then shows it. The text goes to
// LibreOffice as a file, never through a shell.

// The word processor's executable, or empty when none is on PATH.
QString wordProcessorProgram();

enum class WordExportResult {
    Written,
    NoWordProcessor, // none on PATH: nothing was tried
    NotWritten // a step failed and was skipped
};

// Builds the document (lines separated by CR LF become paragraphs), saves it at docPath,
// replacing a file there, and shows it. Every step that fails is skipped; the answer says
// whether the document was written. Waits for the word processor while letting the user
// interface run.
WordExportResult exportToWord(const QString &text, const QString &fontName, const QString &docPath);

// The flat ODF text document the word processor is given, for callers and tests.
QByteArray flatOdfDocument(const QString &text, const QString &fontName);

// How the word processor is asked to show the saved document.
QStringList wordShowArguments(const QString &docPath);

// Tests see the saved document here instead of the word processor opening it visibly.
// Pass {} to restore.
using WordShowHandler = std::function<void(const QString &docPath)>;
void setWordShowHandler(WordShowHandler handler);
