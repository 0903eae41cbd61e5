#pragma once
// The pictures: every catalogue picture, the setup dialog's picture, the icon, the path file
// and the contact sheet, painted with Cairo.
#include <string>

// Writes every picture file under gfxDir (scen0 to scen3 and the top level) and the contact
// sheet to contactSheetPath. False (with a message on stderr) on failure.
bool WritePictures(const std::string& gfxDir, const std::string& contactSheetPath);
