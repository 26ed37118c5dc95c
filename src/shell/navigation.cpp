/*
 * Builds the main menu and shows it maximized, or deletes it and returns null when loading failed.
 */
#include "shell/navigation.h"

#include "shell/title.h"

Title* showMainMenu(AppContext& context)
{
    auto* title = new Title(context);
    if (title->loadFailed()) {
        delete title;
        return nullptr;
    }
    title->showMaximized();
    return title;
}
