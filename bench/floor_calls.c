/* The floor with the two library calls that a run cannot do without: the
   clock read through time() and the one formatted write. It shows how
   much of a run's cost is those calls, apart from the program's own work. */
#include <stdio.h>
#include <time.h>

int main(void) {
  (void)time(NULL);
  fprintf(stdout, "%s%s%s", "",
          "Why do benchmarks trust the floor?\n"
          "  Nothing has ever managed to get under it.\n",
          "");
  return 0;
}
