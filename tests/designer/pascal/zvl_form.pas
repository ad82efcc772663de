unit zvl_form;

{$mode objfpc}{$H+}

interface

type
  TzvlForm = class
    procedure AfterCreate; virtual;
  end;

implementation

procedure TzvlForm.AfterCreate;
begin
end;

end.
