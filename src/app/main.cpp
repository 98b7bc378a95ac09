#include "app/ImageResources.h"
#include "units/DeviceManager.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    initImageResources();
    QApplication app(argc, argv);

    DeviceManager::instance()->start();

    return app.exec();
}
