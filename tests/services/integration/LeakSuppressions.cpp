// Read by LeakSanitizer in the sanitizer build; unused otherwise.
// Qt Multimedia keeps one PulseAudio connection for the life of the process and never frees it.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libpulse.so\n";
}
