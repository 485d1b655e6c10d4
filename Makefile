# make run    builds the program and starts it in the working folder run/
# make check  builds everything with the sanitizers and runs every test, and
#             beside them gives each fuzzer a short bounded run (FUZZ_JOBS
#             at a time); the fuzzers' report comes after CTest's
# make check-quick  the same build and every test but the slow ones (fuzzing,
#             the journeys with a radio and the real-time link tests: CTest
#             label `slow`), for the edit-build-test loop
# make bench  builds and runs the benchmarks (not part of check)
# make install PREFIX=/usr/local  installs the programs, their manual pages,
#             the help files and the worksheet (DESTDIR is honoured)
# make monkey builds with the sanitizers and drives the whole program with
#             KEYS random keys (a million unless told); SEED=n replays a
#             run, TRACE=1 lists every key with the screen it was pressed on
# make soak   a long soak of the bus at real timing (about forty minutes, not
#             part of check): 10 reads and 5 PROGRAM runs with verify of an
#             8 KiB radio, every core kept busy (at SOAK_LOAD_NICE), a second
#             simulator and transfer beside them on the cores SOAK_CPUS

JOBS        ?= $(shell nproc)
FUZZ_SECONDS ?= 20
FUZZ_JOBS   ?= $(shell n=$$(nproc); echo $$((n < 4 ? n : 4)))
RUN_DIR     ?= run
PREFIX      ?= /usr/local
KEYS        ?= 1000000
SOAK_CPUS   ?= 2-3
SOAK_LOAD_NICE ?= 0

.PHONY: run build install check check-quick check-build test fuzz fuzz-build bench bench-build \
        soak monkey clean

build:
	@bash tools/ensure-deps.sh build
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQTR_TESTS=OFF \
	  -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build build/release -j $(JOBS)

install: build
	DESTDIR=$(DESTDIR) cmake --install build/release

run: build
	@mkdir -p $(RUN_DIR)
	@# help files and the worksheet: a copy the user changed is kept
	@for f in data/*; do [ -e "$(RUN_DIR)/$$(basename $$f)" ] || cp "$$f" "$(RUN_DIR)/"; done
	cd $(RUN_DIR) && ../build/release/qtr5500

check-build:
	@bash tools/ensure-deps.sh check
	cmake -S . -B build/check -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQTR_SANITIZE=ON
	cmake --build build/check -j $(JOBS)

test: check-build
	cd build/check && ctest --output-on-failure -j $(JOBS)

check-quick: check-build
	cd build/check && ctest --output-on-failure -j $(JOBS) -LE slow

fuzz-build:
	@bash tools/ensure-deps.sh check
	CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQTR_FUZZ=ON
	cmake --build build/fuzz -j $(JOBS)

fuzz: fuzz-build
	bash tools/run-fuzzers.sh build/fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS)

# The fuzzers run beside the check build and the tests; their report is
# kept and printed at the end, and either failing fails the check.
check: fuzz-build
	@bash tools/run-fuzzers.sh build/fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS) > build/fuzz/fuzzers.log 2>&1 & \
	fuzzers=$$!; \
	$(MAKE) --no-print-directory test; tests=$$?; \
	wait $$fuzzers; fuzzed=$$?; \
	cat build/fuzz/fuzzers.log; \
	echo "make check: tests $$([ $$tests -eq 0 ] && echo passed || echo FAILED)," \
	  "fuzzers $$([ $$fuzzed -eq 0 ] && echo passed || echo FAILED)"; \
	[ $$tests -eq 0 ] && [ $$fuzzed -eq 0 ]

bench-build:
	@bash tools/ensure-deps.sh bench
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQTR_BENCH=ON -DQTR_TESTS=OFF
	cmake --build build/bench -j $(JOBS)

bench: bench-build
	for b in build/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

soak: bench-build
	build/bench/soak_bus --reads 10 --programs 5 --load --load-nice $(SOAK_LOAD_NICE) \
	  --beside --cpus $(SOAK_CPUS) --limit 3600

monkey: check-build
	QTR_MONKEY_KEYS=$(KEYS) QTR_MONKEY_SEED=$(SEED) QTR_MONKEY_TRACE=$(TRACE) \
	  build/check/qtr5500_tests --gtest_filter='Monkey.*'

clean:
	rm -rf build
