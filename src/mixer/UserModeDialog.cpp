/*
 * A confirmation dialog that remembers the mode it offers and shows that mode's name in both its
 * title and its question.
 */
#include "mixer/UserModeDialog.h"

#include "store/AccessRights.h"

#include "ui_UserModeDialog.h"

namespace {

QString modeName(int mode)
{
    switch (mode) {
    case USER_MODE:
        return QStringLiteral("User Mode");
    case ADMIN_MODE:
        return QStringLiteral("Admin Mode");
    case DEVELOPER_MODE:
        return QStringLiteral("Developer Mode");
    default:
        // For any other value the name is empty, so the title is empty and the question reads "Do
        // you want to enter  ?".
        return {};
    }
}

} // namespace

UserModeDialog::UserModeDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::UserModeDialog)
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
}

UserModeDialog::~UserModeDialog() = default;

void UserModeDialog::setUserMode(int mode)
{
    // Stored unchanged, so userMode() returns even a value that has no name.
    m_userMode = mode;
    const QString name = modeName(mode);
    setWindowTitle(name);
    m_ui->alterLabelText->setText(QStringLiteral("Do you want to enter ") + name + QStringLiteral(" ?"));
}
