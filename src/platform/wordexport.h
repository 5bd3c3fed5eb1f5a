#pragma once

#include <QString>

#include <functional>

// The word processor: LibreOffice Writer, found on PATH at run time. It builds a document
// from a text in one font, saves it as a Word 97 document and then shows it. The text goes to
// LibreOffice as a file, never through a shell.

// The word processor's executable, or empty when none is on PATH.
QString wordProcessorProgram();

// Builds the document (lines separated by CR LF become paragraphs), saves it at docPath,
// replacing a file there, and shows it. Every step that fails is skipped and nothing is
// reported; answers whether the document was written. Without a word processor nothing
// happens. Waits for the word processor while letting the user interface run.
bool exportToWord(const QString &text, const QString &fontName, const QString &docPath);

// The flat ODF text document the word processor is given, for callers and tests.
QByteArray flatOdfDocument(const QString &text, const QString &fontName);

// Tests see the saved document here instead of the word processor opening it visibly.
// Pass {} to restore.
using WordShowHandler = std::function<void(const QString &docPath)>;
void setWordShowHandler(WordShowHandler handler);
