// Every window of the program exists at most once: created the first time it
// is asked for, destroyed when it is unloaded, created afresh when asked again.
#pragma once

#include <QPointer>
#include <QWidget>
#include <map>
#include <typeindex>

namespace quilla {

class FormRegistry {
public:
    FormRegistry() = default;
    FormRegistry(const FormRegistry&) = delete;
    FormRegistry& operator=(const FormRegistry&) = delete;
    ~FormRegistry() { unloadAll(); }

    // The window of type T, made with make() the first time.
    template <class T, class Make>
    T& get(Make&& make)
    {
        QPointer<QWidget>& slot = forms_[std::type_index(typeid(T))];
        if (!slot)
            slot = make();
        return static_cast<T&>(*slot);
    }

    template <class T>
    T* find() const
    {
        auto it = forms_.find(std::type_index(typeid(T)));
        return it == forms_.end() ? nullptr : static_cast<T*>(it->second.data());
    }

    template <class T>
    bool isLoaded() const { return find<T>() != nullptr; }

    // The window is hidden and forgotten at once and destroyed once control
    // is back in the event loop, so a window may unload itself, or the window
    // whose handler is running, safely.
    template <class T>
    void unload()
    {
        auto it = forms_.find(std::type_index(typeid(T)));
        if (it == forms_.end())
            return;
        if (QWidget* form = it->second.data()) {
            form->hide();
            form->deleteLater();
        }
        forms_.erase(it);
    }

    void unloadAll()
    {
        for (auto& [type, form] : forms_)
            delete form.data();
        forms_.clear();
    }

private:
    std::map<std::type_index, QPointer<QWidget>> forms_;
};

}  // namespace quilla
