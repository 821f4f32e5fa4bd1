#include "ui/Theme.h"

#include <vector>

void TThemeManager::SetActive(bool value)
{
    if (value == FActive)
        return;
    FActive = value;
    Notify(value ? ThemeSet : ThemeRemoved);
}

void TThemeManager::Register(const void* key, TListener listener)
{
    Listeners[key] = listener;
    if (FActive)
        listener(ThemeSetOnRegister);
}

void TThemeManager::Unregister(const void* key)
{
    Listeners.erase(key);
}

void TThemeManager::Notify(int kind)
{
    // A listener may unregister while it hears the news.
    std::vector<TListener> now;
    for (auto& [key, listener] : Listeners)
        now.push_back(listener);
    for (auto& listener : now)
        listener(kind);
}

TThemeManager& ThemeManager()
{
    static TThemeManager manager;
    return manager;
}
