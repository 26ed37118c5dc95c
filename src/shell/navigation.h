#pragma once
// Returning to the main menu: any screen that goes back creates a new main menu (which runs its
// whole load) and then closes itself.
struct AppContext;
class Title;

Title* showMainMenu(AppContext& context);
