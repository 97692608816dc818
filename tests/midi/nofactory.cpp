// A loadable module that is not ours: it lacks the MIDI backend's factory.
extern "C" int velkaro_not_the_backend()
{
    return 0;
}
