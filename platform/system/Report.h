#pragma once
// Reporting to the viewer: one modal warning box with a single OK button and no owner window.
// Every message of the presentation goes through ShowMessageBox, so that tools and tests can
// collect the caption and text instead of a box appearing.

// Shows the box and blocks until it is dismissed. Without any display, prints
// "caption: text" to stderr instead.
void ShowMessageBox(const char* text, const char* caption);

// The box alone, where one can appear: false (and nothing printed) where none can. For a
// failure whose reason the caller has already put on stderr in its own words.
bool TryShowMessageBox(const char* text, const char* caption);

// A sink receives every message instead of the box; nullptr brings the boxes back.
using MessageSink = void (*)(const char* text, const char* caption);
void SetMessageSink(MessageSink sink);
