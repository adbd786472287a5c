#!/usr/bin/env python3
"""scripts/compile-report --budget over small fabricated build folders: the lines GNU time writes
("<kilobytes> <user> <system> <command>"), the ninja log beside them.
  tests/scripts/compile_report_test.py <source dir>"""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(sys.argv[1] if len(sys.argv) > 1 else '.', 'scripts', 'compile-report')
GB = 1024 * 1024


def compile_line(unit, kilobytes, user, system):
    return f'{kilobytes} {user} {system} /usr/bin/c++ -DQT_CORE_LIB -O2 -o {unit} -c /src/{unit}.cpp\n'


def report(memory_lines, *flags):
    with tempfile.TemporaryDirectory() as build:
        units = {line.split(' -o ')[1].split()[0] for line in memory_lines}
        with open(os.path.join(build, '.ninja_log'), 'w') as log:
            log.write('# ninja log v5\n')
            for unit in sorted(units):
                log.write(f'0\t2000\t0\t{unit}\t0\n')
        if memory_lines:
            with open(os.path.join(build, 'compile-memory.log'), 'w') as log:
                log.writelines(memory_lines)
        return subprocess.run([sys.executable, SCRIPT, *flags, build], capture_output=True, text=True)


class Budget(unittest.TestCase):
    def test_units_against_the_budget(self):
        # name, lines of the memory log, exit code, units the failure must name, units it must not
        cases = [
            ('within the budget', [compile_line('a.o', GB, 30.0, 2.0), compile_line('b.o', GB, 44.0, 0.9)], 0, [], []),
            ('processor time is user plus system',
             [compile_line('ok.o', GB, 10.0, 1.0), compile_line('slow.o', GB, 40.0, 5.5)], 1, ['slow.o'], ['ok.o']),
            ('peak memory', [compile_line('ok.o', GB, 10.0, 1.0), compile_line('big.o', int(1.6 * GB), 5.0, 1.0)],
             1, ['big.o'], ['ok.o']),
            ('every offender is named',
             [compile_line('slow.o', GB, 60.0, 1.0), compile_line('big.o', 2 * GB, 5.0, 1.0)], 1, ['slow.o', 'big.o'], []),
            ('a rebuild appends: the last line of a unit counts',
             [compile_line('a.o', 2 * GB, 90.0, 1.0), compile_line('a.o', GB, 9.0, 1.0)], 0, [], []),
            ('the budget is a ceiling, not a floor',
             [compile_line('edge.o', int(1.5 * GB), 44.0, 1.0)], 0, [], []),
            ('an older log with memory only', [f'{2 * GB} /usr/bin/c++ -o old.o -c old.cpp\n'], 1, ['old.o'], []),
            ('a build that measured nothing cannot pass', [], 2, [], []),
        ]
        for name, lines, code, named, unnamed in cases:
            with self.subTest(name):
                result = report(lines, '--budget')
                self.assertEqual(result.returncode, code, result.stdout + result.stderr)
                for unit in named:
                    self.assertIn(f'  {unit}: ', result.stderr)
                for unit in unnamed:
                    self.assertNotIn(f'  {unit}: ', result.stderr)

    def test_without_the_flag_it_only_reports(self):
        result = report([compile_line('slow.o', 2 * GB, 90.0, 1.0)])
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn('slow.o', result.stdout)
        self.assertNotIn('budget', result.stdout + result.stderr)


if __name__ == '__main__':
    unittest.main(argv=sys.argv[:1])
