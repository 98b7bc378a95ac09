/*
 * Implements the start-up steps that main() calls. Before the application object exists it raises
 * the open-file limit, loads pictures and sets high-DPI scaling; afterwards it sets the font,
 * version, logging and icon. beginStart either starts the context at once or shows the password
 * prompt, whose accepted and rejected signals lead to checkPassword or to quitting. Logging
 * replaces each message's file path with the bare file name, then hands the message on to the
 * handler stored in g_logPassOn.
 */
#include "app/Startup.h"

#include "app/AppContext.h"
#include "app/EnterAppPasswordDialog.h"
#include "app/Logging.h"
#include "mainwindow/SoftwarePassword.h"
#include "store/ImageResources.h"
#include "units/DeviceManager.h"

#include <QApplication>
#include <QDebug>
#include <QFont>
#include <QIcon>
#include <QMessageBox>
#include <sys/resource.h>

namespace {

const char kApplicationVersion[] = "1.4";

// The handler that was in place before logWithoutFolders. It stays null until setUpLogging stores
// another handler; while it is null, messages are not passed on.
QtMessageHandler g_logPassOn = nullptr;

// The file part of a log line without its folders.
const char* fileNameOnly(const char* path)
{
    // context.file may be null; it is returned as is.
    if (!path)
        return path;
    const char* name = path;
    // Keeps the position after the last slash or backslash. For example, "src/app/Startup.cpp"
    // gives "Startup.cpp" and "a\\b.cpp" gives "b.cpp"; a path ending in a separator gives an
    // empty name.
    for (const char* c = path; *c; ++c) {
        if (*c == '/' || *c == '\\')
            name = c + 1;
    }
    return name;
}

void logWithoutFolders(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // A copy of the context with only the file replaced. The name points into the original string,
    // so nothing is allocated.
    const QMessageLogContext bare(fileNameOnly(context.file), context.line, context.function,
                                  context.category);
    if (g_logPassOn)
        g_logPassOn(type, bare, message);
}

void checkPassword(const EnterAppPasswordDialog* prompt)
{
    // On a correct entry the context starts while the prompt is still finishing its accept; the
    // prompt is deleted later through WA_DeleteOnClose.
    if (isSoftwarePasswordCorrect(prompt->password())) {
        AppContext::instance()->start();
        return;
    }
    qCDebug(lcApp) << "beginStart(): wrong software password";
    QMessageBox::warning(nullptr, QStringLiteral("Software Password"), QStringLiteral("Incorrect password!"),
                         QMessageBox::Ok);
    // Ends the event loop, so app.exec() in main returns.
    QCoreApplication::quit();
}

} // namespace

// Raises the soft limit up to the wanted number, capped at the hard limit. Example: soft 256, hard
// 10240, wanted 1256 gives 1256; with a hard limit of 1000 it gives 1000. When the cap does not
// raise the limit, or setrlimit fails, the old value is reported.
rlim_t raiseOpenFileLimit(rlim_t wanted)
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 0;
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < wanted) {
        const rlim_t before = limit.rlim_cur;
        limit.rlim_cur =
            (limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= wanted) ? wanted : limit.rlim_max;
        if (limit.rlim_cur <= before || setrlimit(RLIMIT_NOFILE, &limit) != 0)
            limit.rlim_cur = before;
    }
    // The log line appears whenever the limit in force is still short, whether the hard limit or a
    // failed call kept it low.
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < wanted)
        qCDebug(lcApp).nospace() << "raiseOpenFileLimit(): " << limit.rlim_cur
                                 << " open files allowed: not every unit of a full list can be connected";
    return limit.rlim_cur;
}

void prepareApplication()
{
    // One descriptor per unit link, and room for the rest of the program.
    raiseOpenFileLimit(rlim_t(DeviceManager::MaxUnits) + 256);
    initImageResources();
    // Qt requires this attribute to be set before the application object is created, which is why
    // it lives here and not in setUpApplication.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
}

void setUpApplication(QApplication& app)
{
    // The font is chosen by family name and sized in pixels, so its size does not follow the
    // screen's point scaling.
    QFont font(QStringLiteral(".AppleSystemUIFont"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    app.setApplicationVersion(QString::fromLatin1(kApplicationVersion));
    QApplication::setWheelScrollLines(1);
    // Messages logged before this line still carry full paths, because they go through the handler
    // that was installed earlier.
    setUpLogging();
    QIcon icon;
    // The icon is registered for 512×512 from the compiled-in resources.
    icon.addFile(QStringLiteral(":/images/icon.png"), QSize(512, 512));
    app.setWindowIcon(icon);
}

void setUpLogging()
{
    // %{file} in this pattern receives the bare name that logWithoutFolders puts into the context.
    qSetMessagePattern(QStringLiteral("[%{type}] (%{file}:%{line}) - %{message}"));
    const QtMessageHandler before = qInstallMessageHandler(logWithoutFolders);
    // Installed over itself, it keeps passing on to the handler it passed on to before.
    if (before != logWithoutFolders)
        g_logPassOn = before;
}

void beginStart()
{
    // With no password set, the prompt is skipped entirely.
    if (!isSoftwarePasswordSet()) {
        AppContext::instance()->start();
        return;
    }
    // Made on the heap because show() returns at once and the prompt has to outlive this function;
    // the connections use the prompt as context, so they go away when it is deleted.
    auto* prompt = new EnterAppPasswordDialog;
    prompt->setAttribute(Qt::WA_DeleteOnClose);
    // Closing the prompt must not end the application by itself: a correct entry opens
    // the main window only after the prompt is gone. The failure paths quit explicitly.
    prompt->setAttribute(Qt::WA_QuitOnClose, false);
    // Captures the prompt pointer so the password can be read after the dialog has been accepted
    // but before it is deleted.
    QObject::connect(prompt, &QDialog::accepted, prompt, [prompt] { checkPassword(prompt); });
    QObject::connect(prompt, &QDialog::rejected, prompt, [] {
        qCDebug(lcApp) << "beginStart(): password prompt cancelled";
        QCoreApplication::quit();
    });
    prompt->show();
}
