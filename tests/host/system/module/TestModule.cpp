// A loadable module for the modules service's tests.
extern "C" int TestAnswer() { return 42; }
