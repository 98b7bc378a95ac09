#include "app/ImageResources.h"
#include <QApplication>

int main(int argc, char* argv[])
{
    initImageResources();
    QApplication app(argc, argv);
    return app.exec();
}
