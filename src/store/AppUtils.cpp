/*
 * Holds small application helpers: version text normalisation and a centred information box.
 */
#include "store/AppUtils.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <QVersionNumber>

QString normalizeVersionString(const QString& text)
{
    // normalized() drops trailing zero segments, so "1.0.0" becomes "1"; text that does not start
    // with a number gives an empty version.
    const QVersionNumber version = QVersionNumber::fromString(text).normalized();
    // "2.0" normalises to the single segment 2 and is shown as "2.0"; an empty version has no
    // segments and comes out as "".
    if (version.segmentCount() == 1)
        return QString::number(version.majorVersion()) + QStringLiteral(".0");
    return version.toString();
}

void showInfoMessage(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, nullptr,
                    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    box.setIconPixmap(QPixmap(QStringLiteral(":/images/icon.png"))
                          .scaled(64, 64, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    // The box is shown before it is measured, so its frame size is known when it is centred.
    box.show();
    // Without a primary screen the box stays where Qt placed it.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        const QSize frame = box.frameGeometry().size();
        // The screen centre minus half the frame size is the top-left corner that centres the box.
        box.move(area.center() - QPoint(frame.width() / 2, frame.height() / 2));
    }
    box.exec();
}
