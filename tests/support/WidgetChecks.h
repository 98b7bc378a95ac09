#pragma once

#include <QStringList>

class QObject;

namespace zortest {

// Reads "objectName.property=expected" checks against the children of root and returns
// them with the values actually found in place of the expected ones (so a test can
// compare the result with its checks). A child that does not exist reads as empty.
QStringList shownProperties(const QObject* root, const QStringList& checks);

} // namespace zortest
