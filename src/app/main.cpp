#include "app/ImageResources.h"
#include "units/UDPReceiver.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    initImageResources();
    QApplication app(argc, argv);

    UDPReceiver discovery;
    // Nothing takes the announced units yet; release every record.
    QObject::connect(
        &discovery, &UDPReceiver::foundDevice, &discovery, [](DeviceInfo* info) { delete info; },
        Qt::QueuedConnection);
    discovery.start();

    return app.exec();
}
