// A loadable library that lacks the sound module's entry, as one of another version would.
extern "C" int quilbo_not_a_sound_player() {
    return 0;
}
