/* For tests: makes farheapcheck and farheapwalk answer as for a damaged or an empty heap. */
#ifndef QUIB_RTL_FARHEAP_H
#define QUIB_RTL_FARHEAP_H

#ifdef __cplusplus
extern "C" {
#endif

/* answer: _HEAPCORRUPT or _HEAPEMPTY, or 0 for the real figures again. */
void rtl_farheap_pretend(int answer);

#ifdef __cplusplus
}
#endif
#endif
