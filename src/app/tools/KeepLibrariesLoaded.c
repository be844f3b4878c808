/* Linked into the programs of the leak-checking build only. The leak report is made at exit,
 * after SDL and the GL loader have closed the driver libraries they opened; memory those
 * libraries still held would then show as leaks from unknown modules, which no suppression
 * can name. With dlclose doing nothing they stay mapped: what their globals still point at is
 * reachable, and what they truly leak names its library (tests/lsan.supp). */
int dlclose(void* handle);

int dlclose(void* handle) {
    (void)handle;
    return 0;
}
