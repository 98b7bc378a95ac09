#pragma once

#include "store/ImageResources.h"
#include "ui_MixerWindow.h"

#include <QApplication>
#include <QFont>
#include <QMainWindow>
#include <cstring>
#include <memory>

namespace zortest {

// The mixer window form built on a plain main window, with the program's font.
struct MixerForm
{
    MixerForm()
    {
        initImageResources();
        QFont font(QStringLiteral(".AppleSystemUIFont"));
        font.setPixelSize(12);
        QApplication::setFont(font);
        ui.setupUi(window.get());
    }
    template <typename T>
    T* find(const char* name) const
    {
        return window->findChild<T*>(QLatin1String(name));
    }

    std::unique_ptr<QMainWindow> window = std::make_unique<QMainWindow>();
    Ui_MixerWindow ui;
};

// The form struct holds one object pointer per member, in declaration order. Every
// member class has QObject as its first base, so each pointer is also the QObject's.
constexpr int kMixerMembers = 609;
static_assert(sizeof(Ui_MixerWindow) == kMixerMembers * sizeof(void*), "one pointer per member");

inline QObject* mixerMember(const Ui_MixerWindow& ui, int index)
{
    void* raw = nullptr;
    std::memcpy(&raw, reinterpret_cast<const char*>(&ui) + index * sizeof(void*), sizeof raw);
    return static_cast<QObject*>(raw);
}

} // namespace zortest
