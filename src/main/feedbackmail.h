#pragma once

#include <QString>

// The feedback mail link: mailto, the address as given, then subject and body percent-encoded as
// RFC 6068 asks (UTF-8, everything outside the unreserved set encoded, CR LF as %0D%0A).
QString feedbackMailto(const QString &address, const QString &title, const QString &date);
