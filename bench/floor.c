/* The floor to measure a run against: the simplest C program that does a
   run's visible work, one two-line text written with one printf. */
#include <stdio.h>

int main(void) {
  printf(
      "Why do benchmarks trust the floor?\n"
      "  Nothing has ever managed to get under it.\n");
  return 0;
}
