#pragma once

// The interface's font: the platform's own face, with the Simplified Chinese CJK face next in
// line for the characters it lacks. Without it the system's fallback picks a CJK face by the
// system's locale (the Japanese forms under C or English locales) and reads it beside the one
// the program's own pictures are drawn with: some megabytes more at start, and Chinese in
// Japanese forms.
class TInterfaceFont
{
public:
    // Once, after the application object exists and before the first window is made.
    static void Install();
    static constexpr const char *CjkFace = "Noto Sans CJK SC";
};
