// The system calls of the browser build: messages go to the page (and its console), and the
// WebAssembly heap only grows, so there is no memory to give back.
#include "platform/system/Memory.h"
#include "platform/system/Report.h"

extern "C" void WebShowMessage(const char* text, const char* caption);

// Program-wide because messages come from deep inside loaders that know nothing of pages.
static MessageSink ActiveSink = nullptr;

void SetMessageSink(MessageSink sink)
{
    ActiveSink = sink;
}

void ShowMessageBox(const char* text, const char* caption)
{
    if (ActiveSink != nullptr)
        ActiveSink(text, caption);
    else
        WebShowMessage(text, caption);
}

void ReturnFreeMemory()
{
}
