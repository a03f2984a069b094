// The graphics window of Quib's own process, where the lesson pager draws its large titles. Its
// keys and its close button belong to the application: a key typed there must not wait in the
// run-time library's key queue to end a later key wait at once, and closing it must not end Quib
// past its closing questions.
#pragma once
#include "framework/tv.h"

// Installs the window's handlers. A key typed into the window becomes a key event of the
// application, or, while a child program's prompt holds the terminal, goes to that key wait.
// Closing the window hides it until the next title is drawn.
void attachGraphicsWindow();
// The oldest key typed into the window as a key event; false when none waits.
bool takeGraphicsWindowKey(TEvent& event);
